// Skill: how a person's thumb handles the glass, in figures measured on people rather than on what the game
// knows. Pixels are those of a phone screen 1080 wide (about 16 to the millimetre) and shrink with a narrower
// screen; a skill between two of these takes the figures between theirs.
// Reaction is a choice's, what to go for next and which way: a practised hand's is little more than a plain
// reaction, a newcomer's several times as long.
// A casual thumb drags a short way from where it landed, so it drives slower than the stick allows.
//   1    an expert's thumb: answers in 0.25 s, lands within 12 px of its mark, slides at 2400 px/s, pushes the
//        stick to its rim, keeps the fire on a thing until it melts and holds the stick through the whole phase
//   0.6  a middling player: 0.5 s, within 36 px, 1400 px/s, pushes three quarters of the way, moves on after 3 s
//        of fire on one thing, lifts the thumb to look round every 10 s or so
//   0.3  a first-timer: 0.8 s, within 64 px, 800 px/s, pushes halfway and a bit, moves on after 1.5 s, lifts
//        the thumb every 4 s
//   0    a hand that never settles on the stick
#pragma once

struct Skill {
    // From something changing on screen to the thumb answering it.
    float reactionSeconds = 0;
    // The radius round its mark in which the thumb lands: on an enemy, or on the stick at full push.
    float aimErrorPixels = 0;
    // The fastest the thumb slides while it steers or aims.
    float dragPixelsPerSecond = 0;
    // How far it pushes the stick when it means full ahead, as a share of the stick's reach.
    float pushShare = 0;
    // How long it keeps melting one thing before it goes for another, coming back to it later.
    float patienceSeconds = 0;
    // How long it keeps the stick held while melting before it lifts to look round, for two reaction times.
    float holdSeconds = 0;

    // `skill` is clamped to 0..1.
    static Skill At(float skill, int screenWidth);
};
