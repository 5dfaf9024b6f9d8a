// The tree-view control with check boxes and option buttons: the toggle on a state-picture press, the
// option groups, the check setter and the walks over direct children.
#include "sa_fixture.h"
#include "sysadmin/u_tv.h"

namespace satest {
namespace {

using sysadmin::u_tv;

// A window with one u_tv: two top-level items; the first has three box children (one with a child of its
// own), the second three option children.
class TreeWindow : public rt::Window {
public:
    TreeWindow() {
        declareClass("w_tree_test");
        tv = add<u_tv>("tv_1");
        tv->resize(1000, 1000);
    }
    u_tv* tv;
};

class TreeViewTest : public UsersTest {
protected:
    void SetUp() override {
        UsersTest::SetUp();
        auto w = std::make_shared<TreeWindow>();
        application.openObject(w);
        tv = w->tv;
        boxes = insert(0, "方框", "boxes", 0);
        b1 = insert(boxes, "b1", "d1", 1);
        b2 = insert(boxes, "b2", "d2", 2);
        b3 = insert(boxes, "b3", "d3", 1);
        b3a = insert(b3, "b3a", "d3a", 2);
        options = insert(0, "选项", "options", 0);
        o1 = insert(options, "o1", "e1", 4);
        o2 = insert(options, "o2", "e2", 3);
        o3 = insert(options, "o3", "e3", 4);
    }
    long insert(long parent, const std::string& label, const std::string& data, int state) {
        rt::TreeViewItem it;
        it.label = label;
        it.data = rt::Value(data);
        it.statePictureIndex = state;
        return tv->insertItemLast(parent, it);
    }
    int state(long h) { return tv->item(h)->statePictureIndex; }
    u_tv* tv = nullptr;
    long boxes = 0, b1 = 0, b2 = 0, b3 = 0, b3a = 0, options = 0, o1 = 0, o2 = 0, o3 = 0;
};

TEST_F(TreeViewTest, PressOnTheStatePictureTogglesAndKeepsTheSelection) {
    rt::user::clickItem(*tv, b2);  // selects b2 (no press recorded yet)
    ASSERT_EQ(tv->findItem(rt::TreeNavigation::CurrentTreeItem, 0), b2);
    sysadmin::userPressItem(*tv, b1, true);
    EXPECT_EQ(state(b1), 2);
    EXPECT_EQ(tv->findItem(rt::TreeNavigation::CurrentTreeItem, 0), b2);
    sysadmin::userPressItem(*tv, b1, true);
    EXPECT_EQ(state(b1), 1);
    // an item without a box stays as it is
    sysadmin::userPressItem(*tv, boxes, true);
    EXPECT_EQ(state(boxes), 0);
    // an option that is off turns on and turns off the others of its group; one that is on stays on
    sysadmin::userPressItem(*tv, o2, true);
    EXPECT_EQ(state(o1), 3);
    EXPECT_EQ(state(o2), 4);
    EXPECT_EQ(state(o3), 3);
    sysadmin::userPressItem(*tv, o2, true);
    EXPECT_EQ(state(o2), 4);
    // a press on a label selects and does not toggle
    sysadmin::userPressItem(*tv, b3, false);
    EXPECT_EQ(state(b3), 1);
    EXPECT_EQ(tv->findItem(rt::TreeNavigation::CurrentTreeItem, 0), b3);
    // a press beside every item keeps what the last press on an item said
    sysadmin::userPressItem(*tv, b1, true);
    tv->triggerEvent("ue_left_button_down", {rt::Value(0L), rt::Value(0L), rt::Value(0L), rt::Value(0L),
                                            rt::Value(0L)});
    EXPECT_TRUE(tv->ib_state_click);
    EXPECT_EQ(tv->triggerEvent("selectionchanging", {rt::Value(b1), rt::Value(b2)}).value, 1);
}

TEST_F(TreeViewTest, SetCheckAnswers) {
    struct Case {
        int from;
        bool check;
        int to;
        int answer;
    } cases[] = {
        {1, true, 2, 1}, {2, true, 2, 0}, {2, false, 1, 1}, {1, false, 1, 0},
        {3, true, 4, 1}, {4, true, 4, 0}, {4, false, 4, 0}, {3, false, 3, 0}, {0, true, 0, 0},
    };
    for (const Case& c : cases) {
        rt::TreeViewItem it = *tv->item(b1);
        it.statePictureIndex = c.from;
        tv->setItem(b1, it);
        EXPECT_EQ(tv->of_set_check(b1, c.check), c.answer) << c.from << " " << c.check;
        EXPECT_EQ(state(b1), c.to) << c.from << " " << c.check;
    }
    EXPECT_EQ(tv->of_set_check(0, true), 0);
    EXPECT_EQ(tv->of_set_check(-1, true), 0);
    EXPECT_FALSE(tv->of_is_checked(0));
    EXPECT_FALSE(tv->of_is_checked(999));
    // an option turned on leaves the boxes and the options that are off among its siblings alone
    EXPECT_EQ(tv->of_set_check(o2, true), 1);
    EXPECT_EQ(state(o1), 3);
    EXPECT_EQ(state(o3), 3);
}

TEST_F(TreeViewTest, WalksCoverTheDirectChildrenOnly) {
    std::vector<std::string> labels{"已有"};
    EXPECT_EQ(tv->of_get_checked_labels(boxes, labels), 0);
    EXPECT_EQ(labels, (std::vector<std::string>{"已有", "b2"}));  // appended; the grandchild is not visited
    std::vector<long> handles;
    EXPECT_EQ(tv->of_get_checked_handles_of_roots(handles), 1);
    EXPECT_EQ(handles, (std::vector<long>{b2, o1, o3}));
    std::vector<rt::Value> data;
    tv->of_get_checked_data(b1, data);  // no children: nothing
    EXPECT_TRUE(data.empty());

    EXPECT_EQ(tv->of_uncheck_children_of_roots(), 1);
    EXPECT_EQ(state(b2), 1);
    EXPECT_EQ(state(b3a), 2);  // below the second level
    EXPECT_EQ(state(o1), 4);   // options that are on stay
    EXPECT_EQ(tv->of_check_children(boxes), 0);
    EXPECT_EQ(state(b1), 2);
    EXPECT_EQ(state(b2), 2);
    EXPECT_EQ(state(b3), 2);
    EXPECT_EQ(state(boxes), 0);
    // options turn on in turn: the last one ends on
    tv->of_check_children(options);
    EXPECT_EQ(state(o1), 3);
    EXPECT_EQ(state(o2), 3);
    EXPECT_EQ(state(o3), 4);
    tv->of_get_checked_data_of_roots(data);
    ASSERT_EQ(data.size(), 4u);
    EXPECT_EQ(data.back().toString(), "e3");

    // an empty tree: the top-level walks answer 0
    while (long h = tv->findItem(rt::TreeNavigation::RootTreeItem, 0)) {
        if (h < 1 || tv->deleteItem(h) != 1) break;
    }
    EXPECT_EQ(tv->of_check_children_of_roots(), 0);
    EXPECT_EQ(tv->of_get_checked_labels_of_roots(labels), 0);
}

}  // namespace
}  // namespace satest
