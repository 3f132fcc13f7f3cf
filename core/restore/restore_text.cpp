/*
 * Turns the text a keyboard typed into its restore block and writes it into the image.
 * BuildRestoreText trims the text, joins its lines and checks the length and every hexadecimal
 * pair. WriteRestoreBlock adds the image checks and writes the bytes from 0x5800.
 * ConvertRestoredMacros then decodes the static macros in the layout the text named and writes
 * them back. ApplyRestore runs the two steps in that order, and the second does nothing unless the
 * first left status Applied.
 */
#include "core/restore/restore_text.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "core/image/image_bytes.h"
#include "core/image/version_stamp.h"
#include "core/text_util.h"

namespace keyloom {

namespace {

constexpr std::string_view kCurrentLayoutBeginning = "5878";

constexpr std::string_view kBlanksAndBreaks = " \t\r\n";

}  // namespace

RestoreText BuildRestoreText(std::string_view boxText) {
    RestoreText out;
    const size_t first = boxText.find_first_not_of(' ');
    const std::string_view trimmed =
        first == std::string_view::npos
            ? std::string_view{}
            : boxText.substr(first, boxText.find_last_not_of(' ') - first + 1);
    // The digits are the text without its line breaks, taken a line at a time (a restore text
    // is thousands of characters).
    out.digits.reserve(trimmed.size());
    for (size_t at = 0; at < trimmed.size();) {
        // A line ends at the next CR or LF, and each break character is stepped over on its own:
        // "ab\r\ncd" appends "ab", then the empty text between CR and LF, then "cd".
        const size_t lineBreak = std::min(trimmed.find_first_of("\r\n", at), trimmed.size());
        out.digits.append(trimmed.substr(at, lineBreak - at));
        at = lineBreak + 1;
    }
    // Tested on the trimmed text, so a box holding only tabs or line breaks is Empty rather than
    // WrongLength.
    if (trimmed.find_first_not_of(kBlanksAndBreaks) == std::string_view::npos) {
        out.status = RestoreStatus::Empty;
        return out;
    }
    if (out.digits.size() != static_cast<size_t>(kRestoreDigits)) {
        out.status = RestoreStatus::WrongLength;
        return out;
    }
    // Checks all 6144 pairs in order, and badPair is a pair index: a bad digit at character 5
    // gives badPair 2.
    for (int i = 0; i < kRestoreDigits / 2; ++i) {
        if (HexPairValue(out.digits, 2 * static_cast<size_t>(i)) < 0) {
            out.status = RestoreStatus::NotHex;
            out.badPair = i;
            return out;
        }
    }
    out.currentLayout = out.digits.starts_with(kCurrentLayoutBeginning);
    return out;
}

RestoreResult WriteRestoreBlock(FirmwareImage& image, std::string_view boxText) {
    RestoreResult result;
    const RestoreText text = BuildRestoreText(boxText);
    result.status = text.status;
    result.value.currentLayout = text.currentLayout;
    result.value.badPair = text.badPair;
    if (text.status != RestoreStatus::Applied) return result;
    // The macro writer sets the marker at 0x57FF, so that byte must be writable too.
    if (!HasDataBytes(image, kStaticMarkerAddress, kRestoreLast)) {
        result.status = RestoreStatus::ImageIncomplete;
        return result;
    }
    // Refused before anything is written, like every check above.
    if (!HasCustomIdRecord(image)) {
        result.status = RestoreStatus::NotCustomImage;
        return result;
    }

    // Every byte of the block is written, so no separate reset to 0xFF is needed first.
    std::vector<std::uint8_t> block(static_cast<size_t>(kRestoreDigits / 2));
    for (size_t i = 0; i < block.size(); ++i)
        block[i] = static_cast<std::uint8_t>(HexPairValue(text.digits, 2 * i));
    WriteDataBytes(image, kRestoreFirst, block);
    return result;
}

void ConvertRestoredMacros(FirmwareImage& image, StaticMacroStore& store, RestoreResult& result) {
    if (result.status != RestoreStatus::Applied) return;
    // The older reader is used unless the text began with the prefix of the table layout.
    result.value.macrosRead = result.value.currentLayout ? ReadStaticMacros(image, store)
                                                         : ReadStaticMacrosOlder(image, store);
    result.value.macrosWritten = WriteStaticMacros(image, store);
}

RestoreResult ApplyRestore(FirmwareImage& image, std::string_view boxText,
                           StaticMacroStore& store) {
    RestoreResult result = WriteRestoreBlock(image, boxText);
    ConvertRestoredMacros(image, store, result);
    return result;
}

}  // namespace keyloom
