// The floor of a durable save, for bench/roundtrip.sh: reads a file, writes its bytes to a
// temporary file beside the target, puts the data on the disk (fdatasync), renames the
// temporary file over the target and puts the rename on the disk (fsync of the folder). Plain
// C calls, no checks of the content: a save cannot cost less than this.
//
//   durable_save IN OUT
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: durable_save IN OUT\n");
        return 2;
    }
    static char buffer[1 << 20];
    const int in = open(argv[1], O_RDONLY | O_CLOEXEC);
    if (in < 0) return 1;
    const ssize_t size = read(in, buffer, sizeof buffer);
    close(in);
    if (size < 0) return 1;

    const std::string target = argv[2];
    const std::string temp = target + ".tmp";
    const int out = open(temp.c_str(), O_CREAT | O_TRUNC | O_WRONLY | O_CLOEXEC, 0666);
    if (out < 0) return 1;
    if (write(out, buffer, static_cast<size_t>(size)) != size || fdatasync(out) != 0) return 1;
    close(out);
    if (rename(temp.c_str(), target.c_str()) != 0) return 1;

    const auto slash = target.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : target.substr(0, slash + 1);
    const int dir = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0 || fsync(dir) != 0) return 1;
    close(dir);
    return 0;
}
