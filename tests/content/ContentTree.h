// The game's content tree loaded as the builder reads it, and its sprites'
// frames as the builder draws them, for the tests of the pictures.
#pragma once

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "tools/builder/Builder_Content.h"
#include "tools/builder/Builder_Image.h"

class ContentTree : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        content_ = new Content;
        BuildDiagnostics diag;
        ASSERT_TRUE(Content_LoadTree(CONTENT_TREE, content_, diag)) << diag.Text();
    }
    static void TearDownTestSuite() {
        delete content_;
        content_ = nullptr;
    }

    static const SpriteDef* FindSprite(const std::string& name) {
        for (const SpriteDef& s : content_->sprites) {
            if (s.name == name) return &s;
        }
        return nullptr;
    }

    // A sprite the game must have: a failure names it when it has not.
    static const SpriteDef& Sprite(const std::string& name) {
        const SpriteDef* s = FindSprite(name);
        EXPECT_TRUE(s) << name;
        static const SpriteDef none{};
        return s ? *s : none;
    }

    // A picture as the builder draws it: the PNG strip's cell, then the
    // drawing steps. The strip last read is kept, as a sprite's frames
    // come one after another from the same strip.
    static Image Draw(const PictureDef& picture, int32_t w, int32_t h, const std::string& name) {
        Image out(w, h);
        if (!picture.png.empty()) {
            static std::string read;
            static Image png;
            if (read != picture.png) {
                read.clear();
                png = Image();
                std::string error;
                bool loaded = Image_LoadPng(picture.png, &png, &error);
                EXPECT_TRUE(loaded) << error;
                if (loaded) read = picture.png;
            }
            int32_t fw = png.width / picture.stripCount;
            EXPECT_EQ(fw, w) << name;
            EXPECT_EQ(png.height, h) << name;
            if (fw == w && png.height == h) out.Paste(png.Crop(picture.stripIndex * fw, 0, fw, h), 0, 0);
        }
        BuildDiagnostics diag;
        EXPECT_TRUE(Image_Draw(&out, picture.ops, diag, name)) << diag.Text();
        return out;
    }

    static Image Frame(const SpriteDef& s, size_t f) { return Draw(s.frames.at(f), s.width, s.height, s.name); }

    static std::vector<Image> Frames(const SpriteDef& s) {
        std::vector<Image> out;
        for (size_t f = 0; f < s.frames.size(); f++) out.push_back(Frame(s, f));
        return out;
    }

    static Image Picture(const BackgroundDef& b) { return Draw(b.picture, b.width, b.height, b.name); }

    // The sprites whose names the expression matches whole.
    static std::vector<const SpriteDef*> Matching(const std::string& pattern) {
        std::regex rx(pattern);
        std::vector<const SpriteDef*> out;
        for (const SpriteDef& s : content_->sprites) {
            if (!s.name.empty() && std::regex_match(s.name, rx)) out.push_back(&s);
        }
        return out;
    }

    static inline Content* content_ = nullptr;
};
