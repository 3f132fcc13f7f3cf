// The floor of a durable save, for bench/roundtrip.sh: reads a file, writes its bytes to a
// temporary file beside the target, puts the data on the disk (fdatasync), renames the
// temporary file over the target and puts the rename on the disk (fsync of the folder). Plain
// C calls, no checks of the content, linked statically as keyloom-cli is: a save cannot cost
// less than this.
//
//   durable_save IN OUT
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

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

    char temp[4096];
    char folder[4096];
    if (std::snprintf(temp, sizeof temp, "%s.tmp", argv[2]) >= static_cast<int>(sizeof temp))
        return 1;
    std::snprintf(folder, sizeof folder, "%s", argv[2]);
    if (char* slash = std::strrchr(folder, '/'))
        slash[1] = '\0';
    else
        std::strcpy(folder, ".");

    const int out = open(temp, O_CREAT | O_TRUNC | O_WRONLY | O_CLOEXEC, 0666);
    if (out < 0) return 1;
    if (write(out, buffer, static_cast<size_t>(size)) != size || fdatasync(out) != 0) return 1;
    close(out);
    if (rename(temp, argv[2]) != 0) return 1;
    const int dir = open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0 || fsync(dir) != 0) return 1;
    close(dir);
    return 0;
}
