// Components: owners delete what they own, free notification tells whoever asked when a
// component goes (both ways), names are found, and loading ends in Loaded for each.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/window/Component.h"

namespace quillon::test {
namespace {

using platform::opInsert;
using platform::opRemove;
using platform::TComponent;
using platform::TOperation;

using TLog = std::vector<std::string>;

// The names of the test's components by address: a notification arrives while the component
// is being destroyed, when nothing but its address may be used.
std::map<const TComponent*, std::string>& Names() {
    // Made at first use and never emptied, so a name can still be looked up after its component
    // has gone. When a new component gets an old address, its constructor overwrites the name.
    static std::map<const TComponent*, std::string> names;
    return names;
}

// Writes down what happens to it, so that a test can compare the order of events as a list of
// strings. The log is held by reference and written to even in the destructor, so it must outlive
// the components; the tests declare it first.
class TLoggedComponent : public TComponent {
public:
    TLoggedComponent(TComponent* owner, TLog& log, std::string name) : TComponent(owner), FLog(log), FLabel(std::move(name)) {
        // The base constructor has already run with the owner, so a notification sent from there
        // finds no name for this component. The tests clear the log after building, before the
        // part they compare.
        Names()[this] = FLabel;
    }
    // Runs before the base destructor, which is why "delete a" stands ahead of the removal notices
    // in the logs.
    ~TLoggedComponent() override { FLog.push_back("delete " + FLabel); }
    TComponent* Watched = nullptr;

protected:
    void Notification(TComponent* c, TOperation op) override {
        TComponent::Notification(c, op);
        FLog.push_back(FLabel + (op == opInsert ? " hears insert of " : " hears removal of ") + Names()[c]);
        // Compares addresses only, as the component is already being destroyed. Forgetting it here
        // is what keeps Watched from pointing at freed memory.
        if (op == opRemove && c == Watched) Watched = nullptr;
    }
    void Loaded() override {
        TComponent::Loaded();
        FLog.push_back("loaded " + FLabel);
    }

private:
    TLog& FLog;
    std::string FLabel;
};

TEST(Component, AnOwnerDeletesWhatItOwnsTheLastMadeFirst) {
    TLog log;
    auto owner = std::make_unique<TLoggedComponent>(nullptr, log, "owner");
    new TLoggedComponent(owner.get(), log, "a");
    new TLoggedComponent(owner.get(), log, "b");
    EXPECT_EQ(owner->ComponentCount(), 2);
    log.clear();
    owner.reset();
    // The owner logs no removals of its children: they go after its own destructor body, when its
    // override of Notification is no longer reached. The children go in reverse order of making.
    EXPECT_EQ(log, (TLog{"delete owner", "delete b", "delete a"}));
}

TEST(Component, AComponentDeletedDirectlyLeavesItsOwner) {
    TLog log;
    TLoggedComponent owner(nullptr, log, "owner");
    auto* a = new TLoggedComponent(&owner, log, "a");
    a->SetName(u"First");
    auto* b = new TLoggedComponent(&owner, log, "b");
    EXPECT_EQ(owner.FindComponent(u"First"), a);
    EXPECT_EQ(owner.FindComponent(u"Missing"), nullptr);
    // The second component has no name at this point, yet an empty name must not find it.
    EXPECT_EQ(owner.FindComponent(u""), nullptr);
    log.clear();
    delete a;
    EXPECT_EQ(log, (TLog{"delete a", "owner hears removal of a"}));
    EXPECT_EQ(owner.ComponentCount(), 1);
    EXPECT_EQ(owner.Components(0), b);
    // An index past the end answers null instead of failing.
    EXPECT_EQ(owner.Components(1), nullptr);
    // Moving it to another owner.
    TLoggedComponent other(nullptr, log, "other");
    // Inserting into the new owner takes the component out of the old one's list, so no two owners
    // would delete it.
    other.InsertComponent(b);
    EXPECT_EQ(owner.ComponentCount(), 0);
    EXPECT_EQ(b->Owner(), &other);
    // Nobody owns the component after this, so the test has to delete it itself.
    other.RemoveComponent(b);
    EXPECT_EQ(b->Owner(), nullptr);
    delete b;
}

TEST(Component, FreeNotificationTellsWhoeverAskedWhicheverGoesFirst) {
    TLog log;
    auto menu = std::make_unique<TLoggedComponent>(nullptr, log, "menu");
    auto control = std::make_unique<TLoggedComponent>(nullptr, log, "control");
    control->Watched = menu.get();
    // One request, made on the menu for the control. The menu goes first here and the control is
    // told, which clears its Watched.
    menu->FreeNotification(control.get());
    menu->Watched = control.get();
    log.clear();
    menu.reset();
    EXPECT_EQ(log, (TLog{"delete menu", "control hears removal of menu"}));
    EXPECT_EQ(control->Watched, nullptr);
    // The other way round, and a removed request tells nothing.
    auto a = std::make_unique<TLoggedComponent>(nullptr, log, "a");
    auto b = std::make_unique<TLoggedComponent>(nullptr, log, "b");
    a->FreeNotification(b.get());
    b->FreeNotification(a.get()); // asking twice is asking once
    log.clear();
    b.reset();
    // Both sides asked, yet the survivor hears of the removal once.
    EXPECT_EQ(log, (TLog{"delete b", "a hears removal of b"}));
    auto c = std::make_unique<TLoggedComponent>(nullptr, log, "c");
    a->FreeNotification(c.get());
    // The link works both ways, so without this the first component would hear of the other's end,
    // as it did above.
    a->RemoveFreeNotification(c.get());
    log.clear();
    c.reset();
    EXPECT_EQ(log, (TLog{"delete c"}));
}

TEST(Component, LoadingEndsInLoadedForEveryOwnedComponentThenTheOwner) {
    TLog log;
    TLoggedComponent form(nullptr, log, "form");
    auto* early = new TLoggedComponent(&form, log, "early");
    form.BeginLoading();
    auto* late = new TLoggedComponent(&form, log, "late");
    // Owned by the component made just before it, not by the form directly, so the loading state
    // has to pass down more than one level.
    auto* inner = new TLoggedComponent(late, log, "inner");
    EXPECT_TRUE(form.Loading());
    EXPECT_TRUE(early->Loading());
    EXPECT_TRUE(inner->Loading());
    log.clear();
    form.EndLoading();
    // What a component owns is finished before the component itself: "inner" comes ahead of
    // "late", and the form is last. "early" is included although it was made before loading began.
    EXPECT_EQ(log, (TLog{"loaded early", "loaded inner", "loaded late", "loaded form"}));
    EXPECT_FALSE(inner->Loading());
    EXPECT_FALSE(form.Loading());
    log.clear();
    form.EndLoading(); // nothing is loading any more
    EXPECT_TRUE(log.empty());
}

TEST(Component, TagsAndStateAreThereToRead) {
    TComponent c;
    EXPECT_EQ(c.Tag(), 0);
    c.SetTag(-17);
    EXPECT_EQ(c.Tag(), -17);
    EXPECT_FALSE(c.Destroying());
    // A component that is neither loading nor being destroyed has no state flags set.
    EXPECT_EQ(c.ComponentState(), 0u);
}

} // namespace
} // namespace quillon::test
