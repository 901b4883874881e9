/*
 * Starts the fixture game for the flow tests and gives them access to its rooms, variables and
 * save files. StartFlow comes first, since the other helpers work on the running game. Game
 * variables are read and written inside an hnl::Frame, which sets the instance that self refers
 * to. EachSavedValue walks the save snapshot's table, and GiveStartingState feeds each entry it
 * visits to Store.
 */
#include "tests/flow/FlowTestSupport.h"

#include <sys/stat.h>

#include <fstream>
#include <sstream>

#include "Files/Run/Run_State.h"
#include "Linux/SystemM.h"

void FlowTest::StartFlow() {
    ASSERT_TRUE(StartGame(FLOW_CONTAINER)) << Output();
    ASSERT_EQ(RoomName(), "menu");
    ASSERT_NE(Control(), nullptr);
    ASSERT_NE(Hud(), nullptr) << "the controller makes the hud";
    // The hud's own start is another part of the game; the audio manager
    // reads its music and item in hand.
    hnl::Value progress;
    // Fills indexes 0 to 41, the same 42 elements that EachSavedValue visits for swag_vars.
    for (int i = 0; i < 42; i++) progress[i] = 0;
    Set(Hud(), hnl::swag_vars, progress);
    Set(Hud(), hnl::current_item, "empty");
}

int FlowTest::Room() const {
    // Globals need no instance, so the frame is opened with none.
    hnl::Frame frame(nullptr, nullptr);
    return hnl::Value(hnl::global[hnl::room]).Int();
}

std::string FlowTest::RoomName() const {
    hnl::Frame frame(nullptr, nullptr);
    return hnl::room_get_name(hnl::global[hnl::room]).ToText();
}

int FlowTest::InstanceCount() const {
    hnl::Frame frame(nullptr, nullptr);
    return hnl::Value(hnl::global[hnl::instance_count]).Int();
}

void FlowTest::GoTo(const std::string& room) {
    {
        // The frame is closed before the step: room_goto only requests the change, and Step(1)
        // runs the frame that carries it out.
        hnl::Frame frame(Control(), Control());
        hnl::room_goto(hnl::asset_get_index(room));
    }
    Step(1);
    ASSERT_EQ(RoomName(), room);
}

hnl::Value FlowTest::Run(CObjectInstance* caller, hnl::Value (*script)()) {
    hnl::Frame frame(caller, caller);
    return script();
}

std::string FlowTest::ReadSave(const std::string& name) const {
    std::ifstream in(SaveArea() + name, std::ios::binary);
    std::stringstream text;
    // A missing file reads as an empty text, so use SaveExists to tell it from an empty one.
    text << in.rdbuf();
    return text.str();
}

void FlowTest::WriteSave(const std::string& name, const std::string& text) const {
    // Every folder of the area: its parent too exists only once a game has
    // saved, which a test run alone has not.
    ASSERT_FALSE(SaveArea().empty()) << "no save area: a game is started before its saves are written";
    ASSERT_TRUE(System_MakeDirectories(SaveArea())) << "the save area " << SaveArea() << " could not be made";
    std::ofstream file(SaveArea() + name, std::ios::binary);
    file << text;
    // Flushing here brings out a failed open or write while it can still be reported; the
    // destructor would hide it.
    ASSERT_TRUE(file.flush()) << SaveArea() + name << " could not be written";
}

bool FlowTest::SaveExists(const std::string& name) const {
    struct stat info;
    return stat((SaveArea() + name).c_str(), &info) == 0;
}

hnl::Value ArrayOf(std::initializer_list<hnl::Value> elements) {
    hnl::Value array;
    int index = 0;
    for (const hnl::Value& element : elements) array[index++] = element;
    return array;
}

void EachSavedValue(const std::function<void(const hnl::SaveGroup&, const hnl::SaveKey&, int)>& visit) {
    int count = 0;
    const hnl::SaveGroup* groups = hnl::SaveSnapshot_Groups(&count);
    for (int g = 0; g < count; g++) {
        const hnl::SaveGroup& group = groups[g];
        // Bounds are the arrays' starting sizes, not their current lengths. A group without a loop
        // keeps 0, so its keys get the single visit with -1 and skip the index loop.
        int bound = 0;
        switch (group.loop) {
            case hnl::SaveLoop::None: bound = 0; break;
            case hnl::SaveLoop::InventorySlots: bound = 11; break;
            case hnl::SaveLoop::BoxCells: bound = 5; break;
            case hnl::SaveLoop::UpgradeTable: bound = 12; break;
            // The group's first key decides for all its keys: 42 for swag_vars, otherwise 2.
            case hnl::SaveLoop::OwnLength: bound = group.keys[0].variable == &hnl::swag_vars ? 42 : 2; break;
            case hnl::SaveLoop::SeenArrayLength: bound = 12; break;
        }
        for (int k = 0; k < group.count; k++) {
            if (group.loop == hnl::SaveLoop::None) visit(group, group.keys[k], -1);
            for (int i = 0; i < bound; i++) visit(group, group.keys[k], i);
        }
    }
}

void FlowTest::GiveStartingState() {
    EachSavedValue([&](const hnl::SaveGroup& group, const hnl::SaveKey& key, int index) {
        // The slot name is left alone, so a test may choose its slot before calling this.
        if (key.variable == &hnl::savename) return;
        Store(group, key, index, key.form == hnl::SaveForm::Real ? hnl::Value(0) : hnl::Value("empty"));
    });
    // Set after the visits, so that no reset to 0 can follow it; 12 matches the bound used for the
    // seen flags.
    Set(Hud(), hnl::seen_array_length, 12);
}

hnl::Value FlowTest::Saved(const hnl::SaveGroup& group, const hnl::SaveKey& key, int index) {
    // Reads the first instance only, which speaks for all of them after a Store.
    CObjectInstance* instance = First(*group.object);
    hnl::Frame frame(instance, instance);
    return index < 0 ? hnl::Value(hnl::self[*key.variable]) : hnl::Value(hnl::self[*key.variable][index]);
}

void FlowTest::Store(const hnl::SaveGroup& group, const hnl::SaveKey& key, int index, const hnl::Value& value) {
    for (CObjectInstance* instance : Instances(*group.object)) {
        // Each instance needs its own frame, because self writes to the frame's instance.
        hnl::Frame frame(instance, instance);
        if (index < 0)
            hnl::self[*key.variable] = value;
        else
            hnl::self[*key.variable][index] = value;
    }
}
