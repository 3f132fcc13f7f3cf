// Undo and redo of each of the document's operations put its flags and data back and tell the
// windows.
#include "forms/main/undo/document_delta.h"

#include <gtest/gtest.h>

#include "support/document_moments.h"
#include "support/document_operations.h"

namespace keyloom {
namespace {

using testing::DocumentForCase;
using testing::DocumentOperationCases;

TEST(DocumentDelta, UndoAfterEachOperationRestoresItsFlagsAndRedoTheOperationsFlags) {
    for (const auto& c : DocumentOperationCases()) {
        EditorState state = DocumentForCase(c);
        const EditorState before = state;
        c.run(state);
        const EditorState after = state;
        const DocumentDelta delta = DocumentDelta::Between(before, after);
        std::vector<DocumentChange> heard;
        state.Listen([&](DocumentChange change) { heard.push_back(change); });

        delta.Apply(state, DocumentDelta::Side::Before);
        EXPECT_EQ(state.dirtyFlags(), c.start) << c.name;
        EXPECT_EQ(state.keymap(), before.keymap()) << c.name;
        EXPECT_TRUE(state.image() == before.image()) << c.name;
        EXPECT_EQ(state.firmwareType(), before.firmwareType()) << c.name;
        EXPECT_EQ(state.layoutId(), before.layoutId()) << c.name;
        ASSERT_FALSE(heard.empty()) << c.name << ": undo tells the windows";
        EXPECT_TRUE(Touches(heard.back(), DocumentChange::Flags)) << c.name;
        if (before.firmwareType() != after.firmwareType()) {
            EXPECT_TRUE(Touches(heard.back(), DocumentChange::Firmware)) << c.name;
        }
        if (before.layoutId() != after.layoutId()) {
            EXPECT_TRUE(Touches(heard.back(), DocumentChange::Layout)) << c.name;
        }

        delta.Apply(state, DocumentDelta::Side::After);
        EXPECT_EQ(state.dirtyFlags(), c.after) << c.name;
        EXPECT_EQ(state.keymap(), after.keymap()) << c.name;
        EXPECT_TRUE(state.image() == after.image()) << c.name;
    }
}

}  // namespace
}  // namespace keyloom
