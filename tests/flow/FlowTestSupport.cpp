#include "tests/flow/FlowTestSupport.h"

#include <sys/stat.h>

#include <fstream>
#include <sstream>

#include "Files/Run/Run_State.h"

void FlowTest::StartFlow() {
    ASSERT_TRUE(StartGame(FLOW_CONTAINER)) << Output();
    ASSERT_EQ(RoomName(), "menu");
    ASSERT_NE(Control(), nullptr);
    ASSERT_NE(Hud(), nullptr) << "the controller makes the hud";
    // The hud's own start is another part of the game; the audio manager
    // reads its music and item in hand.
    hnl::Value progress;
    for (int i = 0; i < 42; i++) progress[i] = 0;
    Set(Hud(), hnl::swag_vars, progress);
    Set(Hud(), hnl::current_item, "empty");
}

int FlowTest::Room() const {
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
    text << in.rdbuf();
    return text.str();
}

void FlowTest::WriteSave(const std::string& name, const std::string& text) const {
    mkdir(SaveArea().c_str(), 0777);
    std::ofstream(SaveArea() + name, std::ios::binary) << text;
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
