#include "ember/platform/SaveSync.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace ember {

void SaveSync::Committed() {
#ifdef __EMSCRIPTEN__
    // One copy at a time: commits during a copy ask for one more, which carries them all.
    EM_ASM({
        const saves = Module['saves'];
        if (!saves) return;
        if (saves.copying) {
            saves.again = true;
            return;
        }
        const copy = function() {
            saves.copying = true;
            saves.again = false;
            FS.syncfs(
                false, function(error) {
                    saves.copying = false;
                    if (error)
                        console.error('meltfire: saving to the browser failed: ' + error);
                    else
                        saves.copies = (saves.copies || 0) + 1;
                    if (saves.again) copy();
                });
        };
        copy();
    });
#endif
}

} // namespace ember
