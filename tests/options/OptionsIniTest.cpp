// "options.ini" as start-up reads it: section "DEFAULT" into the start-up
// settings and the virtual buttons of "IO_VIRTUAL_BUTTONS" and
// "IO_BUTTON_<n>", both through the one INI reader, on texts that show its
// comments, quotes, repeated sections and keys, byte-order mark and line
// ends.
#include <gtest/gtest.h>

#include <string>

#include "Files/Base/IniFile.h"
#include "Files/Code/Code_Constant.h"
#include "Files/IO/IO_VirtualKeys.h"
#include "Files/Option/Options_Main.h"

namespace {

void ReadOptions(const char* text) {
    Options_Ini = StartupIniSettings{};
    IniFile ini;
    ini.OpenFromString(text);
    Options_ReadIni(ini);
}

void ReadButtons(const char* text) {
    IO_FreeVirtualKeys();
    IniFile ini;
    ini.OpenFromString(text);
    IO_LoadVirtualButtons(ini);
}

// What "Debug" and "Trace" gave: -1 absent, else the flag.
int Given(bool given, bool value) { return given ? value : -1; }

struct OptionsCase {
    const char* text;
    int debug, trace;
    bool portrait;  // OrientPortrait allowed
};

TEST(OptionsIni, TheDefaultSectionGivesTheStartUpSettings) {
    const OptionsCase cases[] = {
        {"[DEFAULT]\nDebug=1\nTrace=0\nOrientPortrait=0\n", 1, 0, false},
        // Comments: whole lines, after values, and a key commented out.
        {"; options\n# more\n[DEFAULT]\nDebug=1 ; on\nTrace=1# on\n;OrientPortrait=0\n", 1, 1, true},
        // Spaces around '=', CR LF line ends, a value that does not begin with a number.
        {"[DEFAULT]\r\nDebug = 1\r\nTrace =\tyes\r\nOrientPortrait = 0 ; no\r\n", 1, 0, false},
        // Quoted values keep '#' and ';'.
        {"[DEFAULT]\nDebug=\"1 # one\"\nTrace='0;zero'\n", 1, 0, true},
        // The last of a repeated key counts.
        {"[DEFAULT]\nDebug=0\nDebug=1\nTrace=1\nTrace=0\n", 1, 0, true},
        // A later section of the same name stands in place of the earlier one.
        {"[DEFAULT]\nDebug=1\nTrace=1\n[OTHER]\nDebug=0\n[DEFAULT]\nDebug=0\n", 0, -1, true},
        // Keys of other sections, keys before the first section, other cases of a name.
        {"Debug=1\n[OTHER]\nTrace=1\n[default]\nOrientPortrait=0\n[DEFAULT]\ndebug=1\n", -1, -1, true},
        // A byte-order mark before the first section.
        {"\xEF\xBB\xBF[DEFAULT]\nDebug=1\nOrientPortrait=0\n", 1, -1, false},
        // The last key of a text without a final line end.
        {"[DEFAULT]\nTrace=1", -1, 1, true},
        {"", -1, -1, true},
    };
    for (const OptionsCase& c : cases) {
        SCOPED_TRACE(c.text);
        ReadOptions(c.text);
        EXPECT_EQ(Given(Options_Ini.debugGiven, Options_Ini.debug), c.debug);
        EXPECT_EQ(Given(Options_Ini.traceGiven, Options_Ini.trace), c.trace);
        EXPECT_EQ(Options_Ini.orientPortrait, c.portrait);
        EXPECT_TRUE(Options_Ini.orientLandscape) << "a missing key leaves its default";
    }
}

struct ButtonsCase {
    const char* text;
    int count;           // buttons made
    int x, key;          // of the first
    const char* texture;
};

TEST(OptionsIni, TheVirtualButtonsComeFromTheirSections) {
    Constant_AddReal("VK_SPACE", 32);
    const ButtonsCase cases[] = {
        {"[IO_VIRTUAL_BUTTONS]\nNUM_BUTTONS=1\nTEXTURE=pad.png\n[IO_BUTTON_0]\nX=10\nKEY=VK_SPACE\n", 1, 10, 32,
         "pad.png"},
        {"\xEF\xBB\xBF[IO_VIRTUAL_BUTTONS]\r\nNUM_BUTTONS = 2 ; two\r\nTEXTURE = \"pad #2.png\"\r\n"
         "[IO_BUTTON_0]\r\nX = 7\r\nKEY = 'Q;'\r\n",
         2, 7, 'Q', "pad #2.png"},
        // Repeated keys and sections: the last counts.
        {"[IO_VIRTUAL_BUTTONS]\nNUM_BUTTONS=1\nTEXTURE=a.png\nTEXTURE=b.png\n[IO_BUTTON_0]\nX=1\nKEY=A\n"
         "[IO_BUTTON_0]\nX=2\n",
         1, 2, 0, "b.png"},
        // Commented out, or in another section: no buttons.
        {"[IO_VIRTUAL_BUTTONS]\n;NUM_BUTTONS=1\n[OTHER]\nNUM_BUTTONS=1\n", 0, 0, 0, ""},
    };
    for (const ButtonsCase& c : cases) {
        SCOPED_TRACE(c.text);
        ReadButtons(c.text);
        int count = 0;
        for (int i = 0; IO_VirtualKeys && i < IO_VIRTUAL_KEY_COUNT; i++)
            if (IO_VirtualKeys[i].flags == VIRTUAL_KEY_IN_USE) count++;
        EXPECT_EQ(count, c.count);
        if (count > 0) {
            EXPECT_EQ(IO_VirtualKeys[0].left, c.x);
            EXPECT_EQ(IO_VirtualKeys[0].key, c.key);
        }
        if (*c.texture) {
            EXPECT_EQ(IO_VirtualButtonTexture(), c.texture);
        }
    }
    IO_FreeVirtualKeys();
    Constant_Free();
}

}  // namespace
