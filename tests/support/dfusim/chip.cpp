#include "chip.h"

#include <algorithm>
#include <cstdarg>
#include <thread>

#include "usb_api.h"

namespace dfusim {

namespace {

constexpr uint8_t kClassInterfaceOut = 0x21;
constexpr uint8_t kClassInterfaceIn = 0xA1;

// Command groups of the bootloader (first byte of a DFU_DNLOAD).
constexpr uint8_t kProgramStart = 0x01;
constexpr uint8_t kDisplayData = 0x03;
constexpr uint8_t kWriteCommand = 0x04;
constexpr uint8_t kReadCommand = 0x05;
constexpr uint8_t kChangeBase = 0x06;

// The chip's identity as the read command gives it.
constexpr uint8_t kManufacturer = 0x1E;
constexpr uint8_t kFamily = 0x95;
constexpr uint8_t kProductName = 0x87;
constexpr uint8_t kProductRevision = 0x00;
constexpr uint8_t kBootId1 = 0xDC;
constexpr uint8_t kBootId2 = 0xFB;

uint32_t Word(const unsigned char* p) {
    return static_cast<uint32_t>(p[0] << 8 | p[1]);
}

// A bootloader that is not all 0xFF, so a dump shows where it sits.
uint8_t BootloaderByte(uint32_t address) {
    return static_cast<uint8_t>(0x5A ^ (address * 7));
}

}  // namespace

Chip::Chip() : flash(kFlashSize, 0xFF) {
    for (uint32_t a = kBootloaderStart; a < kFlashSize; ++a) flash[a] = BootloaderByte(a);
}

void Chip::Trace(const char* format, ...) {
    if (!trace) return;
    std::fprintf(trace, "%s: ", name.c_str());
    va_list args;
    va_start(args, format);
    std::vfprintf(trace, format, args);
    va_end(args);
    std::fputc('\n', trace);
    std::fflush(trace);
}

void Chip::Fail(DfuStatus status, const char* why) {
    Trace("  -> error status 0x%02X (%s)", static_cast<unsigned>(status), why);
    m_status = status;
    m_state = DfuState::Error;
}

void Chip::Released() {
    if (!m_vanishPending || departure != Departure::None) return;
    m_vanishPending = false;
    departure = Departure::Vanished;
    Trace("the chip left the bus");
}

int Chip::Control(uint8_t requestType, uint8_t request, uint16_t value, unsigned char* data,
                  uint16_t length, unsigned int timeoutMs) {
    if (departure != Departure::None) return LIBUSB_ERROR_NO_DEVICE;
    // While it erases, the chip lets every request wait (it answers NAK on the bus).
    if (const auto now = std::chrono::steady_clock::now(); now < m_erasedAt) {
        const auto wait = m_erasedAt - now;
        if (timeoutMs > 0 && wait > std::chrono::milliseconds(timeoutMs)) {
            std::this_thread::sleep_for(std::chrono::milliseconds(timeoutMs));
            Trace("request %u: no answer within %u ms, still erasing", request, timeoutMs);
            return LIBUSB_ERROR_TIMEOUT;
        }
        std::this_thread::sleep_for(wait);
    }
    const bool in = requestType == kClassInterfaceIn;
    if (!in && requestType != kClassInterfaceOut) {
        Trace("request type 0x%02X request %u: stalled", requestType, request);
        return LIBUSB_ERROR_PIPE;
    }
    // While busy the bootloader answers nothing but DFU_GETSTATUS.
    if (m_state == DfuState::DnBusy && request != kGetStatus) {
        Trace("request %u while busy: stalled", request);
        Fail(DfuStatus::ErrStalledPacket, "request while busy");
        return LIBUSB_ERROR_PIPE;
    }
    switch (request) {
        case kDnload:
            if (in) break;
            Trace("DFU_DNLOAD block %u, %u bytes", value, length);
            return Download(data, length);
        case kUpload:
            if (!in) break;
            return Upload(data, length);
        case kGetStatus:
            if (!in) break;
            return GetStatus(data, length);
        case kGetState:
            if (!in || length < 1) break;
            data[0] = static_cast<uint8_t>(m_state);
            Trace("DFU_GETSTATE -> %u", data[0]);
            return 1;
        case kClrStatus:
            if (in) break;
            Trace("DFU_CLRSTATUS");
            m_status = DfuStatus::Ok;
            m_state = DfuState::Idle;
            return 0;
        case kAbort:
            if (in) break;
            Trace("DFU_ABORT");
            m_state = DfuState::Idle;
            m_upload.clear();
            return 0;
        case kDetach:
            if (in) break;
            Trace("DFU_DETACH");
            return 0;
        default:
            break;
    }
    Trace("request %u (%s): stalled", request, in ? "in" : "out");
    Fail(DfuStatus::ErrStalledPacket, "unknown request");
    return LIBUSB_ERROR_PIPE;
}

int Chip::GetStatus(unsigned char* data, uint16_t length) {
    if (length < 6) return LIBUSB_ERROR_OVERFLOW;
    uint32_t pollMs = 0;
    if (m_state == DfuState::DnloadSync || m_state == DfuState::DnBusy) {
        if (m_mayBeBusy && faults.busyPolls > 0) {
            --faults.busyPolls;
            m_state = DfuState::DnBusy;
            pollMs = static_cast<uint32_t>(faults.busyMs);
        } else {
            m_state = DfuState::DnloadIdle;
        }
    } else if (m_state == DfuState::ManifestSync) {
        m_state = DfuState::Idle;
    }
    data[0] = static_cast<uint8_t>(m_status);
    data[1] = static_cast<uint8_t>(pollMs);
    data[2] = static_cast<uint8_t>(pollMs >> 8);
    data[3] = static_cast<uint8_t>(pollMs >> 16);
    data[4] = static_cast<uint8_t>(m_state);
    data[5] = 0;
    Trace("DFU_GETSTATUS -> status 0x%02X state %u poll %u ms", data[0], data[4], pollMs);
    return 6;
}

int Chip::Upload(unsigned char* data, uint16_t length) {
    // The bootloader answers an upload right after the command that prepared it, without the
    // status poll that DFU 1.1 puts in between.
    const size_t left = m_upload.size() - std::min(m_uploadAt, m_upload.size());
    const size_t n = std::min<size_t>(left, length);
    std::copy_n(m_upload.begin() + static_cast<long>(m_uploadAt), n, data);
    m_uploadAt += n;
    if (m_state != DfuState::Error) m_state = DfuState::UploadIdle;
    Trace("DFU_UPLOAD %u bytes asked, %zu given", length, n);
    return static_cast<int>(n);
}

int Chip::Download(const unsigned char* data, uint16_t length) {
    if (m_state == DfuState::Error) {
        // A host must clear the error first.
        Trace("  -> stalled: the chip is in its error state");
        return LIBUSB_ERROR_PIPE;
    }
    if (length == 0) {
        // The end of a download. After a start command it starts the application.
        if (m_start != Start::None) {
            Trace("  -> %s: the application runs, the bootloader leaves the bus",
                  m_start == Start::Reset ? "reset" : "jump");
            departure = Departure::StartedApplication;
            return 0;
        }
        m_state = DfuState::ManifestSync;
        return 0;
    }
    m_state = DfuState::DnloadSync;
    m_mayBeBusy = false;
    m_upload.clear();
    m_uploadAt = 0;
    switch (data[0]) {
        case kProgramStart:
            Program(data, length);
            break;
        case kDisplayData:
            Display(data, length);
            break;
        case kWriteCommand:
            WriteCommand(data, length);
            break;
        case kReadCommand:
            ReadCommand(data, length);
            break;
        case kChangeBase:
            if (length >= 4 && data[1] == 0x03 && data[2] == 0x00) {
                m_pageBase = static_cast<uint32_t>(data[3]) << 16;
                Trace("  select page %u", data[3]);
                if (m_pageBase >= kFlashSize) Fail(DfuStatus::ErrAddress, "no such page");
            } else {
                Fail(DfuStatus::ErrUnknown, "unknown change-base command");
            }
            break;
        default:
            Fail(DfuStatus::ErrUnknown, "unknown command group");
            break;
    }
    return length;
}

void Chip::Program(const unsigned char* data, uint16_t length) {
    if (length < 6) return Fail(DfuStatus::ErrUnknown, "short programming command");
    if (data[1] != 0x00) return Fail(DfuStatus::ErrAddress, "the EEPROM is not simulated");
    const uint32_t start = m_pageBase + Word(data + 2);
    const uint32_t end = m_pageBase + Word(data + 4);
    Trace("  program 0x%04X..0x%04X", start, end);
    if (end < start || end >= kFlashSize) return Fail(DfuStatus::ErrAddress, "outside the flash");
    const uint32_t count = end - start + 1;
    const uint32_t offset = start % kControlSize;
    if (length != kControlSize + offset + count + kSuffixSize)
        return Fail(DfuStatus::ErrFile, "the request's length does not fit the range");
    if (end >= kBootloaderStart) return Fail(DfuStatus::ErrWrite, "the bootloader is protected");
    if (faults.writeErrorAt && *faults.writeErrorAt >= start && *faults.writeErrorAt <= end)
        return Fail(DfuStatus::ErrWrite, "write error (injected)");
    std::copy_n(data + kControlSize + offset, count, flash.begin() + start);
    flashChanged = true;
    m_mayBeBusy = true;
}

void Chip::Display(const unsigned char* data, uint16_t length) {
    if (length < 6) return Fail(DfuStatus::ErrUnknown, "short display command");
    const uint32_t start = m_pageBase + Word(data + 2);
    const uint32_t end = m_pageBase + Word(data + 4);
    if (data[1] == 0x02) return Fail(DfuStatus::ErrAddress, "the EEPROM is not simulated");
    if (end < start || end >= kFlashSize) return Fail(DfuStatus::ErrAddress, "outside the flash");
    if (data[1] == 0x00) {
        Trace("  read 0x%04X..0x%04X", start, end);
        m_upload.assign(flash.begin() + start, flash.begin() + end + 1);
        return;
    }
    if (data[1] != 0x01) return Fail(DfuStatus::ErrUnknown, "unknown display command");
    Trace("  blank check 0x%04X..0x%04X", start, end);
    for (uint32_t a = start; a <= end; ++a) {
        if (flash[a] != 0xFF) {
            // The first address that is not blank, for DFU_UPLOAD.
            m_upload = {static_cast<uint8_t>(a >> 8), static_cast<uint8_t>(a)};
            return Fail(DfuStatus::ErrCheckErased, "not blank");
        }
    }
}

void Chip::WriteCommand(const unsigned char* data, uint16_t length) {
    if (length >= 3 && data[1] == 0x00 && data[2] == 0xFF) {
        Trace("  chip erase");
        std::fill(flash.begin(), flash.begin() + kBootloaderStart, 0xFF);
        flashChanged = true;
        m_mayBeBusy = true;
        m_erasedAt = std::chrono::steady_clock::now() + std::chrono::milliseconds(faults.eraseMs);
        if (faults.vanishAfterErase) m_vanishPending = true;
        return;
    }
    if (length >= 3 && data[1] == 0x03 && data[2] == 0x00) {
        Trace("  start the application by a reset at the end of the download");
        m_start = Start::Reset;
        return;
    }
    if (length >= 5 && data[1] == 0x03 && data[2] == 0x01) {
        Trace("  start the application at 0x%04X at the end of the download", Word(data + 3));
        m_start = Start::Jump;
        return;
    }
    Fail(DfuStatus::ErrUnknown, "unknown write command");
}

void Chip::ReadCommand(const unsigned char* data, uint16_t length) {
    if (length < 3) return Fail(DfuStatus::ErrUnknown, "short read command");
    const int what = data[1] << 8 | data[2];
    uint8_t answer = 0;
    switch (what) {
        case 0x0000:
            answer = bootloaderVersion;
            break;
        case 0x0001:
            answer = kBootId1;
            break;
        case 0x0002:
            answer = kBootId2;
            break;
        case 0x0130:
            answer = kManufacturer;
            break;
        case 0x0131:
            answer = kFamily;
            break;
        case 0x0160:
            answer = kProductName;
            break;
        case 0x0161:
            answer = kProductRevision;
            break;
        default:
            return Fail(DfuStatus::ErrUnknown, "unknown read command");
    }
    Trace("  read 0x%04X -> 0x%02X", what, answer);
    m_upload = {answer};
}

}  // namespace dfusim
