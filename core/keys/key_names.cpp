#include "core/keys/key_names.h"

#include <cstddef>
#include <initializer_list>
#include <utility>

#include "core/catalogue/catalogue.h"

namespace keyloom {

namespace {

using Entries = std::initializer_list<std::pair<int, const char*>>;

void Put(KeyNameTable& t, Entries entries) {
    for (const auto& [code, name] : entries) t[static_cast<size_t>(code)] = name;
}

// Names of a run of consecutive codes.
void PutRun(KeyNameTable& t, int first, std::initializer_list<const char*> names) {
    for (const char* name : names) t[static_cast<size_t>(first++)] = name;
}

// first .. first+count-1 named prefix + number (from firstNumber), numbers zero-padded to width.
void PutNumbered(KeyNameTable& t, int first, int count, const std::string& prefix, int firstNumber,
                 int width = 0) {
    for (int k = 0; k < count; ++k) {
        std::string number = std::to_string(firstNumber + k);
        while (static_cast<int>(number.size()) < width) number = "0" + number;
        t[static_cast<size_t>(first + k)] = prefix + number;
    }
}

void PutShared(KeyNameTable& t, KeyTableVariant variant) {
    // Single names go in as strings of their own: MinGW's GCC 12 at -O3 takes an assignment of a
    // literal to a table entry for an overlapping copy (a false -Wrestrict).
    t[0] = std::string(" ");
    for (int c = 4; c <= 29; ++c)
        t[static_cast<size_t>(c)] = std::string(1, static_cast<char>('A' + c - 4));
    for (int c = 30; c <= 38; ++c)
        t[static_cast<size_t>(c)] = std::string(1, static_cast<char>('1' + c - 30));
    t[39] = std::string("0");
    PutRun(t, 40, {"Enter", "Esc", "B/S", "Tab", "Space bar"});
    PutRun(t, 45, {"-", "=", "[", "]", "\\", "Europe 1", ";", "'"});
    t[53] = variant == KeyTableVariant::Capture ? "~" : "`";
    PutRun(t, 54, {",", ".", "/", "Caps"});
    PutNumbered(t, 58, 12, "F", 1);
    PutRun(t, 70, {"P/S", "S/L", "P/B", "Ins", "Home", "PgUp", "Del", "End", "PgDn"});
    PutRun(t, 79, {"→", "←", "↓", "↑"});
    PutRun(t, 83, {"Num", "P/", "P*", "P-", "P+", "PE"});
    PutNumbered(t, 89, 9, "P", 1);
    t[98] = "P0";
    t[99] = "P.";
    if (variant != KeyTableVariant::YrkCustom) t[100] = "Europe 2";
    t[101] = "Apps";
}

void PutCapture(KeyNameTable& t) {
    PutRun(t, 103, {"Ctrl/L", "Shift/L", "Alt/L", "Gui/L", "Ctrl/R", "Shift/R", "Alt/R", "Gui/R"});
    PutRun(t, 113,
           {"Power",      "Sleep",   "Wake",     "Email",       "WWW Search",   "WWW Home",
            "WWW Back",   "WWW Fwd", "WWW Stop", "WWW Refresh", "WWW Favorite", "Next Track",
            "Prev Track", "Stop",    "Play",     "Mute",        "Vol Up",       "Vol Down",
            "Media",      "Calc",    "MyCom",    "S/Save",      "REC",          "Rewind",
            "Minimize",   "Eject"});
    Put(t, {{140, "Hanja"}, {141, "Hangle"}});
    PutNumbered(t, 200, 13, " Mac ", 0);
    PutRun(t, 214,
           {"FN HG", "FN HJ", "FN2 HG", "FN2 HJ", "S/R HG", "S/R HJ", "S/L HG", "S/L HJ", "A/R HG",
            "A/R HJ", "A/L HG", "A/L HJ", "C/R HG", "C/R HJ", "C/L HG", "C/L HJ"});
    PutRun(t, 241,
           {"Easy Ctrl", "Push Lock", "Hotkey", "Repeat Mac", "Key Lock", "Lazy FN2", "Lazy FN",
            "FN2", "LED Down", "LED Up", "NOR", "Beyond FN", "LED", "FN", "Empty"});
}

void PutTessitNubra(KeyNameTable& t) {
    Put(t, {{102, "Power"},
            {105, "Light Down"},
            {106, "Light Up"},
            {127, "Vol Mute"},
            {128, "Vol Up"},
            {129, "Vol Down"}});
    PutNumbered(t, 150, 12, " Mac ", 1);
    PutNumbered(t, 162, 10, " LED ", 1);
    PutRun(t, 224,
           {"Ctrl/L", "Shift/L", "Alt/L", "Gui/L", "Ctrl/R", "Shift/R", "Alt/R", "Gui/R", "FN",
            "FN Toggle"});
}

void PutYrkCustom(KeyNameTable& t, const FeatureFlags& flags, LayoutId layoutId) {
    PutRun(t, 102, {"Power", "P="});
    PutRun(t, 127, {"Vol Mute", "Vol Up", "Vol Down"});
    PutRun(t, 144, {"20ms", "50ms", "100ms", "250ms", "500ms", "1sec"});
    PutRun(t, 150, {"Ctrl/L", "Shift/L", "Alt/L", "Gui/L", "Ctrl/R", "Shift/R", "Alt/R", "Gui/R"});
    PutNumbered(t, 160, 20, "DM", 1, 2);
    PutNumbered(t, 180, 20, "SM", 1, 2);
    t[200] = "L/Macro";
    if (flags.RgbBuild && !AnyAlwaysRgbLayoutEnabled(flags))
        PutRun(t, 210, {"R Mode", "G Set1", "B Set2"});
    else
        PutRun(t, 210, {"LED Func", "LED Modi", "LED Alph"});
    PutRun(t, 213, {"LED Pad", "LED Side", "LED06", "LED07"});
    if (const FirmwareChoice* row = LayoutRowOf(layoutId);
        row && row->rgbPresets == RgbPresetRule::Always && LayoutEnabled(*row, flags))
        PutRun(t, 210,
               {"R Mode", "G Set1", "B Set2", "LED Func", "LED Modi", "LED Alph", "LED Pad"});
    PutRun(t, 217, {"LED08", "LED09", "LED10"});
    PutRun(t, 220, {"Ly 1", "Ly 2", "Ly 3", "Ly 4"});
    PutRun(t, 224, {"FN1", "FN2", "FN3", "MFN"});
    PutRun(t, 229, {"T/L", "Ly TG", "Ly CH"});
    PutRun(t, 232, {"SPD UP", "SPD DN", "LED Ctrl", "LED UP", "LED DN", "LED ByPass"});
    PutRun(t, 240, {"C/M", "Push Lock", "Hot Key", "Key Lock", "Change Lock"});
    t[255] = "Empty";
}

}  // namespace

KeyNameTable LoadKeyNames(KeyTableVariant variant, const FeatureFlags& flags, LayoutId layoutId) {
    KeyNameTable t{};
    PutShared(t, variant);
    switch (variant) {
        case KeyTableVariant::Capture:
            PutCapture(t);
            break;
        case KeyTableVariant::TessitNubra:
            PutTessitNubra(t);
            break;
        case KeyTableVariant::GorskOrvane:
            PutTessitNubra(t);
            t[162] = "On/Off";
            break;
        case KeyTableVariant::YrkCustom:
            PutYrkCustom(t, flags, layoutId);
            break;
    }
    return t;
}

int KeyCodeOfName(const KeyNameTable& table, std::string_view name) {
    for (int code = 0; code < 256; ++code)
        if (table[static_cast<size_t>(code)] == name) return code;
    return -1;
}

std::string CharOfKeyCode(const KeyNameTable& table, bool shift, int code) {
    if (code < 0 || code > 255) return {};
    const std::string& name = table[static_cast<size_t>(code)];
    if (code == 0) return name;
    if (code >= 144 && code <= 157) return name;
    if (code >= 4 && code <= 29) {
        if (shift) return name;
        std::string lower = name;
        for (char& c : lower)
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        return lower;
    }
    if (code >= 30 && code <= 39) {
        static const char* const kShifted[] = {"!", "@", "#", "$", "%", "^", "&", "*", "(", ")"};
        return shift ? kShifted[code - 30] : name;
    }
    if (code >= 45 && code <= 49) {
        static const char* const kShifted[] = {"_", "+", "{", "}", "|"};
        return shift ? kShifted[code - 45] : name;
    }
    if (code >= 51 && code <= 56) {
        static const char* const kShifted[] = {":", "\"", "~", "<", ">", "?"};
        return shift ? kShifted[code - 51] : name;
    }
    return {};
}

ShiftedKey KeyCodeOfChar(const KeyNameTable& table, std::string_view character) {
    if (character.size() == 1) {
        const char c = character[0];
        if (c >= '0' && c <= '9') return {false, c == '0' ? 39 : c - '0' + 29};
        // A letter is the first of the codes 4..29 named by that letter alone (compared as a
        // character: a text types hundreds of them, and a string comparison each was most of
        // the cost of encoding one).
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) {
            const bool shifted = c <= 'Z';
            const char upper = shifted ? c : static_cast<char>(c - 'a' + 'A');
            for (int code = 4; code <= 29; ++code) {
                const std::string& name = table[static_cast<size_t>(code)];
                if (name.size() == 1 && name[0] == upper) return {shifted, code};
            }
            return {shifted, 0};
        }
        static const std::pair<char, int> kPlain[] = {{' ', 44},  {'`', 53}, {'-', 45},  {'=', 46},
                                                      {'[', 47},  {']', 48}, {'\\', 49}, {';', 51},
                                                      {'\'', 52}, {',', 54}, {'.', 55},  {'/', 56}};
        for (const auto& [ch, code] : kPlain)
            if (ch == c) return {false, code};
        static const std::pair<char, int> kShifted[] = {
            {'~', 53}, {'!', 30}, {'@', 31}, {'#', 32}, {'$', 33}, {'%', 34}, {'^', 35},
            {'&', 36}, {'*', 37}, {'(', 38}, {')', 39}, {'_', 45}, {'+', 46}, {'{', 47},
            {'}', 48}, {'|', 49}, {':', 51}, {'"', 52}, {'<', 54}, {'>', 55}, {'?', 56}};
        for (const auto& [ch, code] : kShifted)
            if (ch == c) return {true, code};
    }
    return {false, 0};
}

ShiftedKey KeyOfTextCharacter(const KeyNameTable& table, const std::vector<std::string>& chars,
                              size_t& i) {
    // The character as one char ('\0' for a longer one) rather than compared as strings three
    // times: a text is walked a character at a time.
    const std::string& c = chars[i];
    const char single = c.size() == 1 ? c[0] : '\0';
    if (single == '\r' || single == '\n') {
        if (single == '\r' && i + 1 < chars.size() && chars[i + 1] == "\n") ++i;
        return {false, keycode::kEnter};
    }
    if (single == '\t') return {false, keycode::kTab};
    return KeyCodeOfChar(table, c);
}

const char* TextOfBlankKey(int code) {
    switch (code) {
        case keycode::kSpace:
            return " ";
        case keycode::kEnter:
            return "\r\n";
        case keycode::kTab:
            return "\t";
        default:
            return nullptr;
    }
}

}  // namespace keyloom
