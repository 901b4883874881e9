// The enemies' voices: scr_enemy_sound(type, species, probability) picks a
// cry by mood and species, behind a chance gate, and plays it at the enemy.
// The arguments stay in the caller's type, species and probability.
#include "HNL_Names.h"

namespace hnl {

namespace {

// How a row picks among its sounds: the only one; a coin (the first when
// random(2) exceeds 1); three-way (the first when random(3) exceeds 2, else
// a coin between the other two); a coin for the first, else a coin between
// the other two.
enum class Pick { One, Coin, ThreeWay, CoinThenCoin };

struct Voice {
    const char* mood;
    const char* species;
    const Object* caller;  // a boss that always cries its own aggression cry
    Pick pick;
    const Resource* sounds[3];
};

// Rows are looked up in order: a row naming a caller fits that caller only.
const Voice kVoices[] = {
    {"aggro", "roach", &aroach, Pick::One, {&snd_exgol_aggro}},
    {"aggro", "roach", nullptr, Pick::ThreeWay, {&snd_roach_aggro1, &snd_roach_aggro2, &snd_roach_aggro3}},
    {"aggro", "wraith", nullptr, Pick::One, {&snd_wraith_aggro}},
    {"aggro", "gol", &exgol, Pick::One, {&snd_exgol_aggro}},
    {"aggro", "gol", nullptr, Pick::One, {&snd_gol_die2}},
    {"aggro", "hunchback", nullptr, Pick::Coin, {&snd_minihunch_aggro, &snd_hunchback_hurt2}},
    {"hurt", "roach", nullptr, Pick::Coin, {&snd_roach_hurt1, &snd_roach_hurt2}},
    {"hurt", "wraith", nullptr, Pick::One, {&snd_wraith_hurt1}},
    {"hurt", "gol", nullptr, Pick::Coin, {&snd_gol_hurt1, &snd_gol_hurt2}},
    {"hurt", "hunchback", nullptr, Pick::CoinThenCoin, {&snd_hunchback_hurt1, &snd_hunchback_hurt2, &snd_hunchback_die2}},
    {"die", "roach", nullptr, Pick::ThreeWay, {&snd_roach_die1, &snd_roach_die2, &snd_roach_die3}},
    {"die", "wraith", nullptr, Pick::Coin, {&snd_wraith_die1, &snd_wraith_die2}},
    {"die", "gol", nullptr, Pick::ThreeWay, {&snd_gol_die1, &snd_gol_die2, &snd_gol_die3}},
    {"die", "hunchback", nullptr, Pick::Coin, {&snd_hunchback_die1, &snd_hunchback_die2}},
};

const Resource& Choose(const Voice& voice) {
    switch (voice.pick) {
        case Pick::One:
            return *voice.sounds[0];
        case Pick::Coin:
            return random(2) > 1 ? *voice.sounds[0] : *voice.sounds[1];
        case Pick::ThreeWay:
        case Pick::CoinThenCoin:
            break;
    }
    bool first = voice.pick == Pick::ThreeWay ? random(3) > 2 : random(2) > 1;
    if (first) return *voice.sounds[0];
    return random(2) > 1 ? *voice.sounds[1] : *voice.sounds[2];
}

// The row for the mood and species; the species word is compared as text,
// the mood only when it is text.
const Voice* Find(const Value& mood, const Value& species) {
    if (!mood.IsString()) return nullptr;
    std::string mood_word = mood.Text();
    std::string species_word = species.ToText();
    for (const Voice& voice : kVoices) {
        if (mood_word != voice.mood || species_word != voice.species) continue;
        if (voice.caller && self[object_index] != *voice.caller) continue;
        return &voice;
    }
    return nullptr;
}

}  // namespace

HNL_SCRIPT_BODY(scr_enemy_sound) {
    self[type] = argument(0);
    self[species] = argument(1);
    self[probability] = argument(2);
    const Voice* voice = Find(self[type], string(self[species]));
    if (!voice) return nothing;
    if (!voice->caller && !(random(1) < self[probability])) return nothing;
    const Resource& sound = Choose(*voice);
    audio_play_sound_at(sound, mister_dj[x] - self[x], self[y] - mister_dj[y], 0, global[voice_falloff_ref],
                        global[voice_falloff_dist], 1, false, 4);
    return nothing;
}

}  // namespace hnl
