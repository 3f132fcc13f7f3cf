// The bus the stand-in libusb-1.0 presents: a root hub and the atmega32u4 bootloaders that the
// state file names as attached. The state file (DFUSIM_STATE) is read when the library is
// initialised; flash images and the list of attached chips are written back as they change.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "chip.h"
#include "usb_api.h"

namespace fs = std::filesystem;

struct libusb_context {
    int unused = 0;
};

struct libusb_device {
    uint8_t bus = 1;
    uint8_t address = 1;
    libusb_device_descriptor descriptor{};
    int chip = 0;  // the chip's number (1, 2), 0 for the root hub
};

struct libusb_device_handle {
    libusb_device* device = nullptr;
    bool claimed = false;
};

namespace dfusim {
namespace {

// The DFU functional descriptor: can download and upload, will detach; 32-byte transfers.
constexpr unsigned char kFunctionalDescriptor[9] = {0x09, 0x21, 0x0B, 0xFF, 0x00,
                                                    0x20, 0x00, 0x10, 0x01};

struct Line {
    std::string key;
    std::string value;  // the whole line when key is empty (comments, blank lines)
};

struct SimulatedChip {
    int number = 0;
    Chip chip;
    fs::path flashFile;
    libusb_device device;
};

struct Bus {
    fs::path statePath;
    std::vector<Line> lines;
    std::vector<std::unique_ptr<SimulatedChip>> chips;
    libusb_device rootHub;
    std::FILE* trace = nullptr;
    int openError = 0;
    bool ready = false;

    // A key given more than once counts with its last line, so a line appended to the file
    // ("attached=1") overrides what is above it.
    std::string Get(const std::string& key, const std::string& fallback = {}) const {
        for (auto l = lines.rbegin(); l != lines.rend(); ++l)
            if (l->key == key) return l->value;
        return fallback;
    }
    void Set(const std::string& key, const std::string& value) {
        for (auto l = lines.rbegin(); l != lines.rend(); ++l)
            if (l->key == key) {
                l->value = value;
                return;
            }
        lines.push_back({key, value});
    }
};

Bus& TheBus() {
    static Bus bus;
    return bus;
}

unsigned long Number(const std::string& text, unsigned long fallback) {
    if (text.empty()) return fallback;
    char* end = nullptr;
    const unsigned long n = std::strtoul(text.c_str(), &end, 0);
    return end && *end == '\0' ? n : fallback;
}

fs::path Beside(const fs::path& state, const std::string& name) {
    if (name.empty()) return {};
    const fs::path p(name);
    return p.is_absolute() ? p : state.parent_path() / p;
}

void WriteFileAtomically(const fs::path& path, const std::string& bytes) {
    const fs::path temp = path.string() + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out) return;
    }
    std::error_code ec;
    fs::rename(temp, path, ec);
}

void SaveState(Bus& bus) {
    if (bus.statePath.empty()) return;
    std::string attached;
    for (const auto& c : bus.chips) {
        if (c->chip.departure == Departure::None) {
            if (!attached.empty()) attached += ',';
            attached += std::to_string(c->number);
        }
    }
    bus.Set("attached", attached);
    std::ostringstream out;
    for (const Line& l : bus.lines)
        out << (l.key.empty() ? l.value : l.key + "=" + l.value) << '\n';
    WriteFileAtomically(bus.statePath, out.str());
}

void SaveFlash(SimulatedChip& c) {
    if (!c.chip.flashChanged || c.flashFile.empty()) return;
    c.chip.flashChanged = false;
    WriteFileAtomically(c.flashFile, std::string(c.chip.flash.begin(), c.chip.flash.end()));
}

// Writes what a request changed: the flash, the busy answers left, and the list of attached
// chips when one left.
void SaveChanges(Bus& bus, SimulatedChip& c, Departure before, int busyBefore) {
    SaveFlash(c);
    const std::string suffix = c.number == 1 ? "" : std::to_string(c.number);
    if (c.chip.faults.busyPolls != busyBefore) {
        bus.Set("busy" + suffix, std::to_string(c.chip.faults.busyPolls));
        SaveState(bus);
    }
    if (c.chip.departure == before) return;
    if (c.chip.departure == Departure::StartedApplication) {
        std::string started = bus.Get("started");
        bus.Set("started", started.empty() ? std::to_string(c.number)
                                           : started + "," + std::to_string(c.number));
    }
    SaveState(bus);
}

libusb_device_descriptor Descriptor(uint16_t vendor, uint16_t product, uint8_t deviceClass) {
    libusb_device_descriptor d{};
    d.bLength = 18;
    d.bDescriptorType = 0x01;
    d.bcdUSB = 0x0200;
    d.bDeviceClass = deviceClass;
    d.bMaxPacketSize0 = deviceClass == 0x09 ? 64 : kControlSize;
    d.idVendor = vendor;
    d.idProduct = product;
    d.bcdDevice = 0x0000;
    d.iManufacturer = 1;
    d.iProduct = 2;
    d.iSerialNumber = deviceClass == 0x09 ? 0 : 3;
    d.bNumConfigurations = 1;
    return d;
}

void Load(Bus& bus) {
    if (bus.ready) return;
    bus.ready = true;
    bus.rootHub.descriptor = Descriptor(0x1D6B, 0x0002, 0x09);
    bus.rootHub.address = 1;
    const char* state = std::getenv("DFUSIM_STATE");
    std::string attached = "1";
    if (state && *state) {
        bus.statePath = state;
        std::ifstream in(bus.statePath);
        for (std::string text; std::getline(in, text);) {
            const size_t eq = text.find('=');
            if (text.empty() || text[0] == '#' || eq == std::string::npos)
                bus.lines.push_back({"", text});
            else
                bus.lines.push_back({text.substr(0, eq), text.substr(eq + 1)});
        }
        if (!in.is_open()) bus.lines.clear();
        attached = bus.Get("attached", "1");
        if (const fs::path t = Beside(bus.statePath, bus.Get("trace")); !t.empty())
            bus.trace = std::fopen(t.c_str(), "a");
    }
    const std::string openError = bus.Get("open_error");
    bus.openError = openError == "access" ? LIBUSB_ERROR_ACCESS
                    : openError == "busy" ? LIBUSB_ERROR_BUSY
                                          : 0;
    std::stringstream list(attached);
    uint8_t address = 2;
    for (std::string item; std::getline(list, item, ',');) {
        const int number = static_cast<int>(Number(item, 0));
        if (number != 1 && number != 2) continue;
        auto c = std::make_unique<SimulatedChip>();
        c->number = number;
        const std::string suffix = number == 1 ? "" : std::to_string(number);
        c->chip.name = "chip " + std::to_string(number);
        c->chip.trace = bus.trace;
        c->chip.bootloaderVersion =
            static_cast<uint8_t>(Number(bus.Get("bootloader_version" + suffix), 0x00));
        c->chip.faults.busyPolls = static_cast<int>(Number(bus.Get("busy" + suffix), 0));
        c->chip.faults.busyMs = static_cast<int>(Number(bus.Get("busy_ms" + suffix), 50));
        c->chip.faults.eraseMs = static_cast<int>(Number(bus.Get("erase_ms" + suffix), 0));
        if (const std::string at = bus.Get("write_error_at" + suffix); !at.empty())
            c->chip.faults.writeErrorAt = static_cast<uint32_t>(Number(at, 0));
        c->chip.faults.vanishAfterErase = bus.Get("vanish_after" + suffix) == "erase";
        // The flash image lies beside the state file unless the state names another.
        c->flashFile = Beside(bus.statePath, bus.Get("flash" + suffix, "flash" + suffix + ".bin"));
        if (!c->flashFile.empty()) {
            std::ifstream image(c->flashFile, std::ios::binary);
            std::vector<char> bytes(kFlashSize);
            image.read(bytes.data(), kFlashSize);
            std::copy_n(bytes.begin(), image.gcount(), c->chip.flash.begin());
        }
        c->device.descriptor = Descriptor(0x03EB, 0x2FF4, 0x00);
        c->device.address = address++;
        c->device.chip = number;
        bus.chips.push_back(std::move(c));
    }
    if (bus.trace) {
        std::fprintf(bus.trace, "bus: %zu bootloader(s) attached\n", bus.chips.size());
        std::fflush(bus.trace);
    }
}

SimulatedChip* ChipOf(libusb_device* dev) {
    for (auto& c : TheBus().chips)
        if (&c->device == dev) return c.get();
    return nullptr;
}

}  // namespace
}  // namespace dfusim

using namespace dfusim;

extern "C" {

int libusb_init(libusb_context** ctx) {
    Load(TheBus());
    static libusb_context context;
    if (ctx) *ctx = &context;
    return LIBUSB_SUCCESS;
}

void libusb_exit(libusb_context*) {
    for (auto& c : TheBus().chips) SaveFlash(*c);
}

void libusb_set_debug(libusb_context*, int) {}

ssize_t libusb_get_device_list(libusb_context*, libusb_device*** list) {
    Bus& bus = TheBus();
    Load(bus);
    std::vector<libusb_device*> devices{&bus.rootHub};
    for (auto& c : bus.chips)
        if (c->chip.departure == Departure::None) devices.push_back(&c->device);
    auto** out = static_cast<libusb_device**>(std::calloc(devices.size() + 1, sizeof(void*)));
    if (!out) return LIBUSB_ERROR_NO_MEM;
    std::copy(devices.begin(), devices.end(), out);
    *list = out;
    return static_cast<ssize_t>(devices.size());
}

void libusb_free_device_list(libusb_device** list, int) {
    std::free(list);
}

int libusb_get_device_descriptor(libusb_device* dev, libusb_device_descriptor* desc) {
    if (!dev || !desc) return LIBUSB_ERROR_INVALID_PARAM;
    *desc = dev->descriptor;
    return LIBUSB_SUCCESS;
}

int libusb_get_config_descriptor(libusb_device* dev, uint8_t configIndex,
                                 libusb_config_descriptor** config) {
    if (!dev || !config) return LIBUSB_ERROR_INVALID_PARAM;
    if (configIndex != 0) return LIBUSB_ERROR_NOT_FOUND;
    // One block holds the configuration, its interface and the interface's descriptor.
    struct Block {
        libusb_config_descriptor config;
        libusb_interface interface;
        libusb_interface_descriptor setting;
    };
    auto* b = static_cast<Block*>(std::calloc(1, sizeof(Block)));
    if (!b) return LIBUSB_ERROR_NO_MEM;
    const bool hub = dev->chip == 0;
    b->setting.bLength = 9;
    b->setting.bDescriptorType = 0x04;
    b->setting.bNumEndpoints = hub ? 1 : 0;
    b->setting.bInterfaceClass = hub ? 0x09 : 0xFE;     // hub; application specific
    b->setting.bInterfaceSubClass = hub ? 0x00 : 0x01;  // device firmware upgrade
    b->setting.bInterfaceProtocol = hub ? 0x00 : 0x02;  // DFU mode
    if (!hub) {
        b->setting.extra = kFunctionalDescriptor;
        b->setting.extra_length = sizeof kFunctionalDescriptor;
    }
    b->interface.altsetting = &b->setting;
    b->interface.num_altsetting = 1;
    b->config.bLength = 9;
    b->config.bDescriptorType = 0x02;
    b->config.wTotalLength = static_cast<uint16_t>(9 + 9 + (hub ? 7 : 9));
    b->config.bNumInterfaces = 1;
    b->config.bConfigurationValue = 1;
    b->config.bmAttributes = 0x80;
    b->config.MaxPower = 50;
    b->config.interface = &b->interface;
    *config = &b->config;
    return LIBUSB_SUCCESS;
}

void libusb_free_config_descriptor(libusb_config_descriptor* config) {
    std::free(config);  // the block starts with the configuration
}

uint8_t libusb_get_bus_number(libusb_device* dev) {
    return dev ? dev->bus : 0;
}

uint8_t libusb_get_device_address(libusb_device* dev) {
    return dev ? dev->address : 0;
}

int libusb_open(libusb_device* dev, libusb_device_handle** handle) {
    if (!dev || !handle) return LIBUSB_ERROR_INVALID_PARAM;
    SimulatedChip* c = ChipOf(dev);
    if (c && c->chip.departure != Departure::None) return LIBUSB_ERROR_NO_DEVICE;
    if (c && TheBus().openError) return TheBus().openError;
    *handle = new libusb_device_handle{dev, false};
    return LIBUSB_SUCCESS;
}

void libusb_close(libusb_device_handle* handle) {
    delete handle;
}

int libusb_set_configuration(libusb_device_handle* handle, int configuration) {
    if (!handle) return LIBUSB_ERROR_INVALID_PARAM;
    SimulatedChip* c = ChipOf(handle->device);
    if (c && c->chip.departure != Departure::None) return LIBUSB_ERROR_NO_DEVICE;
    return configuration == 1 || configuration == -1 ? LIBUSB_SUCCESS : LIBUSB_ERROR_NOT_FOUND;
}

int libusb_claim_interface(libusb_device_handle* handle, int interfaceNumber) {
    if (!handle) return LIBUSB_ERROR_INVALID_PARAM;
    SimulatedChip* c = ChipOf(handle->device);
    if (c && c->chip.departure != Departure::None) return LIBUSB_ERROR_NO_DEVICE;
    if (interfaceNumber != 0) return LIBUSB_ERROR_NOT_FOUND;
    handle->claimed = true;
    return LIBUSB_SUCCESS;
}

int libusb_release_interface(libusb_device_handle* handle, int interfaceNumber) {
    if (!handle) return LIBUSB_ERROR_INVALID_PARAM;
    // A chip told to start its application leaves the bus a moment later, after the host has
    // let go of it; one that vanished is gone at once.
    SimulatedChip* c = ChipOf(handle->device);
    if (c && c->chip.departure == Departure::Vanished) return LIBUSB_ERROR_NO_DEVICE;
    if (interfaceNumber != 0 || !handle->claimed) return LIBUSB_ERROR_NOT_FOUND;
    handle->claimed = false;
    if (c) {
        const Departure before = c->chip.departure;
        c->chip.Released();
        SaveChanges(TheBus(), *c, before, c->chip.faults.busyPolls);
    }
    return LIBUSB_SUCCESS;
}

int libusb_reset_device(libusb_device_handle* handle) {
    if (!handle) return LIBUSB_ERROR_INVALID_PARAM;
    SimulatedChip* c = ChipOf(handle->device);
    if (c && c->chip.trace) {
        std::fprintf(c->chip.trace, "%s: USB reset\n", c->chip.name.c_str());
        std::fflush(c->chip.trace);
    }
    // A chip that started its application is no longer there to be reset.
    if (c && c->chip.departure != Departure::None) return LIBUSB_ERROR_NOT_FOUND;
    return LIBUSB_SUCCESS;
}

int libusb_control_transfer(libusb_device_handle* handle, uint8_t requestType, uint8_t request,
                            uint16_t value, uint16_t index, unsigned char* data, uint16_t length,
                            unsigned int timeoutMs) {
    if (!handle) return LIBUSB_ERROR_INVALID_PARAM;
    SimulatedChip* c = ChipOf(handle->device);
    if (!c) return LIBUSB_ERROR_PIPE;
    if (index != 0 && (requestType & 0x1F) == 0x01) return LIBUSB_ERROR_PIPE;
    const Departure before = c->chip.departure;
    const int busyBefore = c->chip.faults.busyPolls;
    const int result = c->chip.Control(requestType, request, value, data, length, timeoutMs);
    SaveChanges(TheBus(), *c, before, busyBefore);
    return result;
}

}  // extern "C"
