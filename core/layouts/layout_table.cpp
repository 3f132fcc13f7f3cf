#include "core/layouts/layout_table.h"

#include <algorithm>
#include <charconv>
#include <sstream>

#include "core/catalogue/catalogue.h"

namespace keyloom {

std::string_view BuiltinLayoutText(std::string_view name);
std::vector<std::string_view> BuiltinLayoutTextNames();

namespace {

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

// Splits off the first word; the rest keeps its inner spaces.
std::pair<std::string_view, std::string_view> Word(std::string_view s) {
    s = Trim(s);
    const auto sp = s.find(' ');
    if (sp == std::string_view::npos) return {s, {}};
    return {s.substr(0, sp), Trim(s.substr(sp + 1))};
}

std::optional<int> ToInt(std::string_view s) {
    int v = 0;
    const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    if (r.ec != std::errc() || r.ptr != s.data() + s.size()) return std::nullopt;
    return v;
}

std::optional<std::vector<int>> Ints(std::string_view s) {
    std::vector<int> out;
    while (!(s = Trim(s)).empty()) {
        auto [w, rest] = Word(s);
        const auto v = ToInt(w);
        if (!v) return std::nullopt;
        out.push_back(*v);
        s = rest;
    }
    return out;
}

// A width or gap in key units with at most two decimals that make whole quarters ("1.25").
std::optional<int> QuarterUnits(std::string_view s) {
    const auto dot = s.find('.');
    const auto whole = ToInt(s.substr(0, dot));
    if (!whole || *whole < 0) return std::nullopt;
    int hundredths = 0;
    if (dot != std::string_view::npos) {
        std::string frac(s.substr(dot + 1));
        if (frac.empty() || frac.size() > 2) return std::nullopt;
        if (frac.size() == 1) frac += '0';
        const auto f = ToInt(frac);
        if (!f || *f % 25 != 0) return std::nullopt;
        hundredths = *f;
    }
    return *whole * 4 + hundredths / 25;
}

bool YesNo(std::string_view s, bool& out) {
    if (s == "yes") return out = true, true;
    if (s == "no") return out = false, true;
    return false;
}

}  // namespace

const LayoutKey* LayoutView::KeyAt(int position) const {
    for (const auto& k : keys)
        if (k.position == position) return &k;
    return nullptr;
}

bool LayoutView::IsCustom() const {
    return !layoutIds.empty() && IsCustomLayout(layoutIds.front());
}

bool LayoutView::Serves(LayoutId layoutId) const {
    return std::find(layoutIds.begin(), layoutIds.end(), layoutId) != layoutIds.end();
}

std::optional<LayoutView> ParseLayoutView(std::string_view name, std::string_view text,
                                          std::string* error) {
    LayoutView view;
    view.name = std::string(name);
    int lineNo = 0;
    int row = -1;
    int x = 0;  // twips from the left edge of the current row
    auto fail = [&](const std::string& why) -> std::optional<LayoutView> {
        if (error) *error = std::string(name) + " line " + std::to_string(lineNo) + ": " + why;
        return std::nullopt;
    };
    auto rowTop = [&](int r) {
        if (r == 0) return 0;
        return (view.functionRow ? kFunctionRowStepTwips : kRowStepTwips) + (r - 1) * kRowStepTwips;
    };
    while (!text.empty()) {
        const auto nl = text.find('\n');
        const std::string_view raw = text.substr(0, nl);
        text = nl == std::string_view::npos ? std::string_view{} : text.substr(nl + 1);
        ++lineNo;
        const std::string_view line = Trim(raw);
        if (line.empty() || line.front() == '#') continue;
        auto [kw, rest] = Word(line);
        if (kw == "picture") {
            view.picture = std::string(rest);
        } else if (kw == "labels") {
            view.labels = std::string(rest);
        } else if (kw == "order" || kw == "size" || kw == "reset") {
            const auto v = Ints(rest);
            if (!v || v->empty()) return fail("expected numbers after " + std::string(kw));
            if (kw == "order")
                view.order = *v;
            else if (v->size() != 2)
                return fail("expected two numbers after " + std::string(kw));
            else if (kw == "size")
                view.width = (*v)[0], view.height = (*v)[1];
            else
                view.resetFirst = (*v)[0], view.resetLast = (*v)[1];
        } else if (kw == "right_clear" || kw == "function_row") {
            if (!YesNo(rest, kw == "right_clear" ? view.rightClear : view.functionRow))
                return fail("expected yes or no");
        } else if (kw == "row") {
            ++row;
            x = 0;
        } else if (kw == "gap" || kw == "key") {
            if (row < 0) return fail(std::string(kw) + " before the first row");
            if (kw == "gap") {
                const auto q = QuarterUnits(rest);
                if (!q) return fail("bad gap width");
                x += *q * kKeyUnitTwips / 4;
                continue;
            }
            auto [posText, afterPos] = Word(rest);
            auto [widthText, legend] = Word(afterPos);
            const auto pos = ToInt(posText);
            const auto q = QuarterUnits(widthText);
            if (!pos || *pos < 0 || *pos > 255) return fail("bad position");
            if (!q || *q == 0) return fail("bad key width");
            if (legend.empty()) return fail("key without legend");
            if (view.KeyAt(*pos)) return fail("position " + std::to_string(*pos) + " twice");
            LayoutKey key;
            key.position = *pos;
            key.quarterUnits = *q;
            key.legend = std::string(legend);
            key.left = x;
            key.top = rowTop(row);
            key.width = *q * kKeyUnitTwips / 4 + 15;
            key.height = kKeyHeightTwips;
            view.keys.push_back(std::move(key));
            x += *q * kKeyUnitTwips / 4;
        } else {
            return fail("unknown entry " + std::string(kw));
        }
    }
    if (view.picture.empty() || view.labels.empty()) return fail("picture and labels are required");
    if (view.keys.empty() || view.order.empty()) return fail("keys and order are required");
    if (view.order.size() > 256) return fail("order longer than 256 positions");
    return view;
}

const std::vector<LayoutView>& BuiltinLayoutViews() {
    static const std::vector<LayoutView> views = [] {
        std::vector<LayoutView> out;
        auto names = BuiltinLayoutTextNames();
        std::sort(names.begin(), names.end());
        for (const auto file : names) {
            if (!file.ends_with(".txt")) continue;
            const auto base = file.substr(0, file.size() - 4);
            auto v = ParseLayoutView(base, BuiltinLayoutText(file));
            if (!v) continue;
            for (const FirmwareChoice& row : FirmwareChoices())
                if (row.picture == base) v->layoutIds.push_back(row.layoutId);
            std::sort(v->layoutIds.begin(), v->layoutIds.end());
            out.push_back(std::move(*v));
        }
        return out;
    }();
    return views;
}

const LayoutView* LayoutViewOf(LayoutId layoutId) {
    for (const auto& v : BuiltinLayoutViews())
        if (v.Serves(layoutId)) return &v;
    return nullptr;
}

PositionOrder BuildPositionOrder(const std::vector<int>& order) {
    PositionOrder table{};
    const size_t n = std::min<size_t>(order.size(), table.size() - 1);
    for (size_t i = 0; i < n; ++i) table[i] = order[i];
    if (n > 0) table[n] = order[0];
    return table;
}

bool LoadPositionOrder(LayoutId layoutId, PositionOrder& table) {
    const LayoutView* view = LayoutViewOf(layoutId);
    if (!view) return false;
    table = BuildPositionOrder(view->order);
    return true;
}

int IndexInOrder(const PositionOrder& table, int position) {
    for (int k = 0; k < 256; ++k)
        if (table[k] == position) return k;
    return -1;
}

int NextPosition(const PositionOrder& table, int position) {
    return table[IndexInOrder(table, position) + 1];
}

}  // namespace keyloom
