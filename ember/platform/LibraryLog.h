// LibraryLog: what SDL and the sound system (ALSA) say on their own. Left alone they write to the terminal, a
// screenful on a machine without a sound card before the game's one line about it; routed here they are printed
// only when asked for, prefixed with who said it. Their messages can come from the mixer's thread as well.
#pragma once

namespace ember {

class LibraryLog {
public:
    // Call before SDL starts; later calls change only whether the messages are printed.
    static void Install(bool print);
};

} // namespace ember
