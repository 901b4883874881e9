// Shared set-up of the particle tests: empty tables, a fixed random seed and
// the main console captured, so the creation messages can be read.
#pragma once

#include <gtest/gtest.h>

#include <cstdarg>
#include <cstdio>
#include <string>

#include "Files/Base/Console_Class.h"
#include "Files/Base/Random_Main.h"
#include "Files/Particle/Particle_Class.h"
#include "Files/Particle/Particle_Main.h"

class CaptureConsole : public tagIConsole {
public:
    void OutputV(const char* format, va_list arguments) override {
        char buffer[1024];
        std::vsnprintf(buffer, sizeof buffer, format, arguments);
        text += buffer;
    }
    std::string text;
};

class ParticleTest : public ::testing::Test {
protected:
    void SetUp() override {
        Particle_FreeAll();
        Random_SetSeed(1234);
        saved = Console_Output;
        Console_Output = &console;
    }
    void TearDown() override {
        Console_Output = saved;
        Particle_FreeAll();
    }
    // The particles of a system (which must exist).
    std::vector<CParticle>& Particles(int32_t system) { return Particle_GetSystem(system)->particles; }
    // Counts of a message in the console.
    int Messages(const std::string& message) const {
        int count = 0;
        for (size_t at = console.text.find(message); at != std::string::npos; at = console.text.find(message, at + 1))
            count++;
        return count;
    }

    CaptureConsole console;
    tagIConsole* saved = nullptr;
};

inline const char* SYSTEM_MESSAGE = "part_particles_create :: particle system does not exist!";
inline const char* TYPE_MESSAGE = "part_particles_create :: particle type does not exist!";
