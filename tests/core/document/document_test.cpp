// The document's own operations: the dirty flags each one sets and the notice it gives.
#include "core/document/document.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "support/document_operations.h"

namespace keyloom {
namespace {

using testing::DocumentForCase;
using testing::DocumentOperationCases;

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
            const bool told = std::any_of(heard.begin(), heard.end(), [&](DocumentChange change) {
                return Touches(change, part);
            });
            EXPECT_TRUE(told) << c.name << ": part " << static_cast<unsigned>(part);
        }
    }
}

TEST(Document, KeyAndLayerOperationsChangeTheKeymapAsTold) {
    Document d;
    d.keymap[5] = {1, 2, 3, 4, 5, 6, 7, 8};
    d.AssignKey(5, {0, 6, 9}, 41);  // layer 9 does not exist: passed over
    EXPECT_EQ(d.keymap[5], (std::array<int, kKeymapLayers>{41, 2, 3, 4, 5, 6, 41, 8}));
    EXPECT_TRUE(d.SwapLayers(1, 2));
    EXPECT_EQ(d.keymap[5][1], 3);
    EXPECT_EQ(d.keymap[5][2], 2);
    EXPECT_TRUE(d.CopyLayer(0, 7));
    EXPECT_EQ(d.keymap[5][7], 41);
    EXPECT_TRUE(d.ClearLayer(0));
    EXPECT_EQ(d.keymap[5][0], 0);
    EXPECT_FALSE(d.CopyLayer(-1, 0));
    EXPECT_FALSE(d.SwapLayers(0, 8));
}

TEST(Document, ACopyKeepsDataAndFlagsButNotTheListeners) {
    Document d;
    d.AssignKey(1, {0}, 4);
    int told = 0;
    const int id = d.Listen([&](DocumentChange) { ++told; });
    Document copy = d;
    EXPECT_TRUE(copy.keymapDirty());
    EXPECT_EQ(copy.keymap[1][0], 4);
    copy.ClearLayer(0);
    EXPECT_EQ(told, 0) << "the copy's change is not the original's";
    d = copy;
    d.Saved("a.hex");
    EXPECT_EQ(told, 1) << "assigning a copy keeps the original's listeners";
    d.StopListening(id);
    d.AssignKey(1, {0}, 4);
    EXPECT_EQ(told, 1);
}

}  // namespace
}  // namespace keyloom
