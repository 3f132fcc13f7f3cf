// The document's own operations: the dirty flags each one sets and the notice it gives.
#include "core/document/document.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "support/document_flags.h"
#include "support/document_moments.h"
#include "support/document_operations.h"
#include "support/layout_ids.h"

namespace keyloom {
namespace {

using testing::DocumentForCase;
using testing::DocumentOperationCases;

// Runs every shared case on its own document. The dirty flags afterwards must equal the case's,
// and a case with no notice must stay silent. Otherwise each expected part must be touched by at
// least one heard change; extra notices and their order are not checked.
TEST(Document, EachOperationSetsItsFlagsAndAnnouncesWhatItChanged) {
    for (const auto& c : DocumentOperationCases()) {
        EditorState state = DocumentForCase(c);
        std::vector<DocumentChange> heard;
        state.Listen([&](DocumentChange change) { heard.push_back(change); });
        c.run(state);
        EXPECT_EQ(state.dirtyFlags(), c.after) << c.name;
        if (c.notice.empty()) {
            EXPECT_TRUE(heard.empty()) << c.name << ": nothing changed, nothing to tell";
            continue;
        }
        ASSERT_FALSE(heard.empty()) << c.name;
        for (DocumentChange part : c.notice) {
            // Touches lets one heard change cover several expected parts.
            const bool told = std::any_of(heard.begin(), heard.end(), [&](DocumentChange change) {
                return Touches(change, part);
            });
            EXPECT_TRUE(told) << c.name << ": part " << static_cast<unsigned>(part);
        }
    }
}

TEST(Document, KeyAndLayerOperationsChangeTheKeymapAsTold) {
    Document d;
    testing::EditKeymap(d, [](Keymap& keymap) { keymap[5] = {1, 2, 3, 4, 5, 6, 7, 8}; });
    // Row 5 starts as 1 to 8; layers 0 and 6 take 41 and the rest keep their values.
    d.AssignKey(5, {0, 6, 9}, 41);  // layer 9 does not exist: passed over
    EXPECT_EQ(d.keymap()[5], (std::array<int, kKeymapLayers>{41, 2, 3, 4, 5, 6, 41, 8}));
    // After the swap, layers 1 and 2 of row 5 hold 3 and 2.
    EXPECT_TRUE(d.SwapLayers(1, 2));
    EXPECT_EQ(d.keymap()[5][1], 3);
    EXPECT_EQ(d.keymap()[5][2], 2);
    // Layer 0, now 41, is copied onto layer 7.
    EXPECT_TRUE(d.CopyLayer(0, 7));
    EXPECT_EQ(d.keymap()[5][7], 41);
    EXPECT_TRUE(d.ClearLayer(0));
    EXPECT_EQ(d.keymap()[5][0], 0);
    // A layer index below 0, or 8 and above, makes copy and swap return false and change nothing.
    EXPECT_FALSE(d.CopyLayer(-1, 0));
    EXPECT_FALSE(d.SwapLayers(0, 8));
}

TEST(Document, ReadingTheKeymapAgainTellsOnlyWhatChanged) {
    EditorState state = testing::Fresh(*ChoiceByKey("tessit-custom"), true);
    // XOR with 1 flips the lowest bit, so the key surely differs from the image.
    testing::SetKey(state, 0, 0, state.keymap()[0][0] ^ 1);  // no longer what the image holds
    std::vector<DocumentChange> heard;
    state.Listen([&](DocumentChange change) { heard.push_back(change); });
    // Reading from the image puts the key back, and because firmware and layout stay the same, the
    // only notice is Keymap.
    EXPECT_EQ(state.ReadKeymapFromImage(state.flags), KeymapReadStatus::Recognised);
    EXPECT_EQ(heard, std::vector<DocumentChange>{DocumentChange::Keymap})
        << "the same firmware and layout: only the key map is told";
    EXPECT_EQ(state.keymap()[0][0], state.image().ReadByte(0x6C00));
}

// A document with every data field and every flag away from its default.
Document FilledDocument() {
    Document d;
    DocumentMoment moment;
    moment.lineCount = 2;
    moment.lines = {{1, ":00000001FF"}};
    moment.firmwareType = firmware::kTessit;
    moment.layoutId = layout::kTessitCustom;
    moment.keymap = Keymap{};
    (*moment.keymap)[1][0] = 4;
    moment.keymapLoaded = true;
    moment.staticMacros = StaticMacroStore{};
    moment.staticMacros->entries[3] = {{4, 5}, 7, 1};
    moment.currentFileName = "a.hex";
    moment.firmwareVersionText = "v1";
    d.PutBack(moment);
    d.AssignKey(2, {1}, 5);
    d.WriteMacros([](FirmwareImage&, StaticMacroStore&) { return true; });
    SetDirty(d, true, true, true);
    return d;
}

// Compares the data and the dirty flags only; listeners are checked by counting notices.
void ExpectSameData(const Document& a, const Document& b, const char* how) {
    EXPECT_EQ(a.image(), b.image()) << how;
    EXPECT_EQ(a.firmwareType(), b.firmwareType()) << how;
    EXPECT_EQ(a.layoutId(), b.layoutId()) << how;
    EXPECT_EQ(a.keymap(), b.keymap()) << how;
    EXPECT_EQ(a.keymapLoaded(), b.keymapLoaded()) << how;
    EXPECT_EQ(a.staticMacros(), b.staticMacros()) << how;
    EXPECT_EQ(a.currentFileName(), b.currentFileName()) << how;
    EXPECT_EQ(a.firmwareVersionText(), b.firmwareVersionText()) << how;
    EXPECT_EQ(a.dirtyFlags(), b.dirtyFlags()) << how;
}

TEST(Document, CopiesAndMovesCarryEveryFieldButNoListener) {
    const Document filled = FilledDocument();
    // Guards against a vacuous comparison: the filled image must differ from a default one.
    ASSERT_NE(filled.image(), Document{}.image());

    Document original = FilledDocument();
    int toldOriginal = 0;
    original.Listen([&](DocumentChange) { ++toldOriginal; });

    Document copied(original);
    Document copyAssigned;
    copyAssigned = original;
    Document moveSource = original;
    Document moved(std::move(moveSource));
    Document moveAssignSource = original;
    Document moveAssigned;
    moveAssigned = std::move(moveAssignSource);

    for (Document* d : {&copied, &copyAssigned, &moved, &moveAssigned}) {
        ExpectSameData(*d, filled, "a copy or a move");
        // Any change on a copy or a move would reach the original's counter if listeners were
        // carried across.
        d->ClearLayer(0);
    }
    EXPECT_EQ(toldOriginal, 0) << "a copy's or a move's changes are not the original's";
    ExpectSameData(original, filled, "the original");
    // Save with a writer that succeeds gives the original exactly one notice.
    original.Save("b.hex", [](FirmwareImage&) { return true; });
    EXPECT_EQ(toldOriginal, 1) << "the original keeps its listeners";

    // A listener moves with neither the moved-from document nor the one assigned into.
    int toldSource = 0;
    Document source = FilledDocument();
    source.Listen([&](DocumentChange) { ++toldSource; });
    Document target(std::move(source));
    target.ClearLayer(0);
    EXPECT_EQ(toldSource, 0);
    // Reset still notifies the moved-from document's own listener, so that document stays usable
    // after the move.
    source.Reset();
    EXPECT_EQ(toldSource, 1) << "a moved-from document keeps its own listeners";

    // Assigning into a listened-to document keeps its listeners (undo does this).
    original = copied;
    original = std::move(moved);
    // After both assignments into it, the original's listener hears this Reset, making two notices
    // in all.
    original.Reset();
    EXPECT_EQ(toldOriginal, 2);
}

TEST(Document, AStoppedListenerHearsNothing) {
    Document d;
    int told = 0;
    // Listen returns the id that StopListening takes; only the first AssignKey is heard.
    const int id = d.Listen([&](DocumentChange) { ++told; });
    d.AssignKey(1, {0}, 4);
    d.StopListening(id);
    d.AssignKey(1, {0}, 5);
    EXPECT_EQ(told, 1);
}

}  // namespace
}  // namespace keyloom
