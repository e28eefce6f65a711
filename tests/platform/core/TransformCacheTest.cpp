// The world matrix a transform keeps between calls must always equal the
// one made from scratch, whatever changed in between: its own values, a
// parent's or grandparent's, its parent, or its object's active state.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

using namespace engine;

namespace {

// Multiplies the local matrices from the root down to this transform. It never asks for a kept
// world matrix, so a stale one cannot slip into the expected value.
Matrix4 FromScratch(const Transform& t) {
    return t.Parent() ? FromScratch(*t.Parent()) * t.LocalMatrix() : t.LocalMatrix();
}

// The first index picks the column and the second the row, which is how a failure names the
// element.
void ExpectSame(const Matrix4& a, const Matrix4& b, const std::string& what) {
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) EXPECT_FLOAT_EQ(a[c][r], b[c][r]) << what << " [" << c << "][" << r << "]";
}

// Three generations, root, row and piece, and a separate root to move them under. The members are
// initialised in the order they are declared, and each parent has to exist before its child. An
// Engine has to be alive before a Tree is made.
struct Tree {
    SceneObject& root = SceneObject::Create("root");
    SceneObject& row = SceneObject::Create("row", &root);
    SceneObject& piece = SceneObject::Create("piece", &row);
    SceneObject& other = SceneObject::Create("other");

    Tree() {
        root.GetTransform().localPosition = {0.0f, 0.0f, 10.0f};
        row.GetTransform().localPosition = {1.0f, 0.0f, 2.0f};
        row.GetTransform().SetLocalEulerAngles({0.0f, 30.0f, 0.0f});
        piece.GetTransform().localPosition = {0.5f, 0.6f, 0.0f};
        other.GetTransform().localPosition = {-4.0f, 1.0f, 0.0f};
        // The scale makes a move under this object change the size in the matrix as well as the
        // place.
        other.GetTransform().localScale = Vector3(2.0f);
    }
};

}  // namespace

TEST(TransformCache, TheKeptWorldMatrixFollowsEveryChange) {
    struct Case {
        std::string name;
        std::function<void(Tree&)> change;
    };
    const std::vector<Case> cases = {
        {"nothing", [](Tree&) {}},
        {"own position", [](Tree& t) { t.piece.GetTransform().localPosition.x = 3.0f; }},
        {"own rotation", [](Tree& t) { t.piece.GetTransform().SetLocalEulerAngles({0.0f, 0.0f, 45.0f}); }},
        {"own scale", [](Tree& t) { t.piece.GetTransform().localScale.y = 0.25f; }},
        {"parent moved", [](Tree& t) { t.row.GetTransform().localPosition.z += 5.0f; }},
        {"grandparent turned", [](Tree& t) { t.root.GetTransform().SetLocalEulerAngles({10.0f, 0.0f, 0.0f}); }},
        {"world position set", [](Tree& t) { t.piece.GetTransform().SetPosition({7.0f, 1.0f, 3.0f}); }},
        {"re-parented", [](Tree& t) { t.piece.SetParent(&t.other); }},
        {"unparented", [](Tree& t) { t.piece.SetParent(nullptr); }},
        {"parent re-parented", [](Tree& t) { t.row.SetParent(&t.other); }},
        {"moved while inactive, then active again",
         [](Tree& t) {
             // Both the parent and the piece change while inactive, so a matrix kept from before
             // must not survive the switch back on.
             t.row.SetActive(false);
             t.row.GetTransform().localPosition.x = -2.0f;
             t.piece.GetTransform().localPosition.y = 4.0f;
             t.row.SetActive(true);
         }},
        {"moved away and back", [](Tree& t) {
             Transform& row = t.row.GetTransform();
             // The position is copied, since the next line overwrites the original.
             const Vector3 was = row.localPosition;
             row.localPosition.x = 9.0f;
             (void)t.piece.GetTransform().WorldMatrix();
             // The matrix was read while the row was away, so what is kept belongs to that place.
             // Returning to the old value has to count as a change too.
             row.localPosition = was;
         }},
    };
    for (const Case& c : cases) {
        // A fresh engine and tree for each case, so that no change carries over into the next.
        Engine eng;
        Tree tree;
        const Transform& piece = tree.piece.GetTransform();
        (void)piece.WorldMatrix();  // kept from here on
        // Read only after the matrix has been made once, so that its first making does not count
        // as a change.
        const uint64_t versionBefore = piece.WorldVersion();
        c.change(tree);
        ExpectSame(piece.WorldMatrix(), FromScratch(piece), c.name);
        // The fourth column of a world matrix holds the position.
        EXPECT_FLOAT_EQ(piece.Position().x, FromScratch(piece)[3].x) << c.name;
        if (c.name == "nothing") {
            EXPECT_EQ(piece.WorldVersion(), versionBefore) << "an unchanged matrix keeps its version";
        } else if (c.name != "moved away and back") {
            // The case that moves away and back is left out: its matrix ends as it began, so the
            // test accepts either answer about the version.
            EXPECT_NE(piece.WorldVersion(), versionBefore) << c.name;
        }
    }
}

TEST(TransformCache, AnObjectMadeWhereAFreedOneWasDoesNotInheritItsMatrix) {
    Engine eng;
    SceneObject& parent = SceneObject::Create("parent");
    parent.GetTransform().localPosition = {0.0f, 0.0f, 5.0f};
    // The child's matrix is read below so that there is one to inherit by mistake.
    SceneObject& child = SceneObject::Create("child", &parent);
    (void)child.GetTransform().WorldMatrix();
    // Takes the child along, which leaves both places free for new objects after the step.
    SceneObject::Destroy(parent);
    eng.Step(1.0 / 60.0);  // both freed
    SceneObject& again = SceneObject::Create("again");
    // The same position as the freed parent had, so the parent's values alone would not reveal
    // that it is a new object.
    again.GetTransform().localPosition = {0.0f, 0.0f, 5.0f};
    SceneObject& second = SceneObject::Create("second", &again);
    // Only this tells the two children apart: the right matrix places the new one at (1, 0, 5),
    // one left over from the old child at (0, 0, 5).
    second.GetTransform().localPosition = {1.0f, 0.0f, 0.0f};
    ExpectSame(second.GetTransform().WorldMatrix(), FromScratch(second.GetTransform()), "new child");
}
