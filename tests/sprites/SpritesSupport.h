// Shared by the sprite and background tests: the null display with empty
// sprite, background and texture tables, a scratch save area, the pictures
// fixture container, and small images.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Files/Background/Background_Main.h"
#include "Files/Graphics/Graphics_Bitmap32.h"
#include "Files/Runner/Runner_Load.h"
#include "Files/Sprite/Sprite_Main.h"
#include "Linux/SystemM.h"
#include "tests/textures/TexturesSupport.h"

class SpriteWorld : public TextureTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Loads the pictures fixture with the sprite, background and page readers.
    bool LoadPictures(std::string* log = nullptr);
    // A PNG file of pixel words (row by row) in the save area.
    void SavePicture(const std::string& name, int32_t width, int32_t height, const std::vector<uint32_t>& words);

    std::unique_ptr<ScratchAreas> areas;
    std::string area;  // the save area
};

// A sprite of one frame per image, each width x height pixel words.
CSprite* MakeSprite(int32_t width, int32_t height, const std::vector<std::vector<uint32_t>>& frames,
                    bool precise = true);
