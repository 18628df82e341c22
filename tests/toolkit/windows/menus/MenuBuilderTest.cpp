// The list builder: paths become submenus (tree) or titled separators (flat), tags, the
// default item, flags and the insertion point.
#include <gtest/gtest.h>

#include <string>

#include "platform/system/StringList.h"
#include "tests/toolkit/windows/menus/MenuFixture.h"
#include "toolkit/windows/menus/MenuBuilder.h"

namespace quillon::test {
namespace {

using namespace platform;
using namespace toolkit::windows;

// The items as text: "caption" per item, children in brackets.
std::u16string Outline(const TMenuItem& parent) {
    std::u16string out;
    for (int32_t i = 0; i < parent.Count(); ++i) {
        const TMenuItem& item = *parent.Items(i);
        if (!out.empty()) out += u" ";
        out += item.Caption();
        // A leaf gets no brackets, so nesting shows at any depth, as in Strings[Solo[Violin]].
        if (item.Count()) out += u"[" + Outline(item) + u"]";
    }
    return out;
}

TStringList Strings(std::initializer_list<const char16_t*> texts) {
    TStringList list;
    // The 100 stored with each text is what TagsFromObjects reads in the last tag check.
    for (const char16_t* text : texts) list.Add(text, 100);
    return list;
}

TEST(MenuBuilder, TreeAndFlatModes) {
    const TStringList list = Strings({u"Piano", u"Keys\\Organ", u"Keys\\Clav", u"Strings\\Solo\\Violin", u"Bass",
                                      u"Keys\\Celesta"});
    struct TCase {
        TMenuBuildMode Mode;
        std::u16string Outline;
    };
    // Keys\Celesta stands last in the list but joins the Keys group made earlier, in both modes.
    // The tree puts its submenus before the plain items, so Piano, first in the list, comes third;
    // the flat menu leaves Piano first.
    const TCase cases[] = {
        {bmTree, u"Keys[Organ Clav Celesta] Strings[Solo[Violin]] Piano Bass"},
        {bmFlat, u"Piano -Keys Organ Clav Celesta -Strings -Solo Violin Bass"},
    };
    for (const TCase& c : cases) {
        TMenuItem root;
        TMenuBuildArgs args;
        args.Mode = c.Mode;
        BuildItems(root, list, args);
        EXPECT_EQ(Outline(root), c.Outline) << int(c.Mode);
    }
}

TEST(MenuBuilder, TagsFlagsDefaultAndInsertionPoint) {
    TMenuItem root;
    auto* first = new TQuickMenuItem();
    first->SetCaption(u"First");
    root.Add(first);
    auto* last = new TQuickMenuItem();
    last->SetCaption(u"Last");
    root.Add(last);
    int32_t created = 0, clicked = 0;
    TMenuBuildArgs args;
    args.InsertAt = 1;
    args.TagOffset = 10;
    args.OnClick = [&](TComponent&) { ++clicked; };
    args.OnItemCreated = [&](TQuickMenuItem&) { ++created; };
    BuildItems(root, Strings({u"One", u"-", u"default", u"Two"}), args);
    EXPECT_EQ(Outline(root), u"First One - default Two Last");
    EXPECT_EQ(created, 4);
    EXPECT_EQ(root.Items(1)->Tag(), 10);
    // The tag is TagOffset plus the text's index in the list, and the separator and the default
    // entry count too: Two has index 3, so 10 + 3 = 13.
    EXPECT_EQ(root.Items(4)->Tag(), 13);
    EXPECT_EQ(ItemFlags(*root.Items(1)), qmfNormalCaption);
    EXPECT_EQ(ItemFlags(*root.Items(2)), 0) << "a separator keeps its flags";
    EXPECT_TRUE(root.Items(3)->Default());
    root.Items(4)->Click();
    EXPECT_EQ(clicked, 1);

    TMenuItem objects;
    // Starts from fresh arguments, so the insertion point and the counting handlers above do not
    // carry over. The tag is then 100 + 1.
    args = {};
    args.TagsFromObjects = true;
    args.TagOffset = 1;
    BuildItems(objects, Strings({u"A"}), args);
    EXPECT_EQ(objects.Items(0)->Tag(), 101);

    // The separator is shared state, so it is put back right after the build. While it is a slash,
    // a backslash is plain caption text.
    SetMenuPathSeparator(u'/');
    TMenuItem slashed;
    BuildItems(slashed, Strings({u"Drums/Kick", u"Back\\slash"}));
    SetMenuPathSeparator(u'\\');
    EXPECT_EQ(Outline(slashed), u"Drums[Kick] Back\\slash");
}

} // namespace
} // namespace quillon::test
