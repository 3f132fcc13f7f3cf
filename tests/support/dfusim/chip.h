#pragma once

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace dfusim {

// The atmega32u4: 32 KB of flash, the top 4 KB its DFU bootloader.
inline constexpr uint32_t kFlashSize = 0x8000;
inline constexpr uint32_t kBootloaderStart = 0x7000;
// The bootloader's control endpoint size: a programming request carries its command in a block
// of this size, and the data start at the same offset within a block as in the flash.
inline constexpr uint16_t kControlSize = 32;
// The suffix the host appends after the data of a programming request.
inline constexpr uint16_t kSuffixSize = 16;

// USB DFU 1.1 device states (bState) and status codes (bStatus).
enum class DfuState : uint8_t {
    AppIdle = 0,
    AppDetach = 1,
    Idle = 2,
    DnloadSync = 3,
    DnBusy = 4,
    DnloadIdle = 5,
    ManifestSync = 6,
    Manifest = 7,
    ManifestWaitReset = 8,
    UploadIdle = 9,
    Error = 10,
};

enum class DfuStatus : uint8_t {
    Ok = 0x00,
    ErrTarget = 0x01,
    ErrFile = 0x02,
    ErrWrite = 0x03,
    ErrErase = 0x04,
    ErrCheckErased = 0x05,
    ErrProg = 0x06,
    ErrVerify = 0x07,
    ErrAddress = 0x08,
    ErrNotDone = 0x09,
    ErrFirmware = 0x0A,
    ErrVendor = 0x0B,
    ErrUsbReset = 0x0C,
    ErrPowerOnReset = 0x0D,
    ErrUnknown = 0x0E,
    ErrStalledPacket = 0x0F,
};

// DFU class requests (bRequest).
enum DfuRequest : uint8_t {
    kDetach = 0,
    kDnload = 1,
    kUpload = 2,
    kGetStatus = 3,
    kClrStatus = 4,
    kGetState = 5,
    kAbort = 6,
};

// Faults the chip plays when told to.
struct Faults {
    // The status request after a chip erase or a programming request answers dfuDNBUSY; this
    // many times in all, each with this poll timeout.
    int busyPolls = 0;
    int busyMs = 50;
    // A chip erase takes this long; the chip answers no request meanwhile.
    int eraseMs = 0;
    std::optional<uint32_t> writeErrorAt;  // a programming request over this address fails
    bool vanishAfterErase = false;         // the chip leaves the bus when the host lets go of it
};

// How the chip left the bus.
enum class Departure { None, Vanished, StartedApplication };

// One atmega32u4 in its DFU bootloader, as the host sees it through control requests on its
// DFU interface. The bootloader's own commands travel in DFU_DNLOAD requests: the first byte
// names the command group, the next ones say what to do; answers are fetched with
// DFU_GETSTATUS and, where there is data, DFU_UPLOAD.
class Chip {
  public:
    Chip();

    // Handles one class request. Returns the bytes transferred or a negative libusb error
    // (LIBUSB_ERROR_PIPE for a stalled request, LIBUSB_ERROR_NO_DEVICE once the chip is gone).
    // timeoutMs is how long the host waits for an answer (0: for ever).
    int Control(uint8_t requestType, uint8_t request, uint16_t value, unsigned char* data,
                uint16_t length, unsigned int timeoutMs);
    // The host releases the interface: a chip that is to vanish leaves now.
    void Released();

    std::vector<uint8_t> flash;  // kFlashSize bytes
    uint8_t bootloaderVersion = 0x00;
    Faults faults;
    Departure departure = Departure::None;
    bool flashChanged = false;  // since the owner last saved it
    std::FILE* trace = nullptr;
    std::string name = "chip";

  private:
    int Download(const unsigned char* data, uint16_t length);
    int Upload(unsigned char* data, uint16_t length);
    int GetStatus(unsigned char* data, uint16_t length);
    void Fail(DfuStatus status, const char* why);
    void Program(const unsigned char* data, uint16_t length);
    void Display(const unsigned char* data, uint16_t length);
    void WriteCommand(const unsigned char* data, uint16_t length);
    void ReadCommand(const unsigned char* data, uint16_t length);
    void Trace(const char* format, ...) __attribute__((format(printf, 2, 3)));

    DfuState m_state = DfuState::Idle;
    DfuStatus m_status = DfuStatus::Ok;
    bool m_mayBeBusy = false;  // the last command was an erase or a programming request
    bool m_vanishPending = false;
    std::chrono::steady_clock::time_point m_erasedAt{};  // the erase in progress ends then
    std::vector<uint8_t> m_upload;                       // what DFU_UPLOAD returns next
    size_t m_uploadAt = 0;
    uint32_t m_pageBase = 0;  // the 64 KB page chosen by the select-page command
    enum class Start { None, Reset, Jump } m_start = Start::None;
};

}  // namespace dfusim
