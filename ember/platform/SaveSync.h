// SaveSync: makes what was just written to the persistent data folder durable (a committed preference, an
// analytics event). On the desktop the write already is; in the browser the files live in memory and are copied
// to the page's IndexedDB after every such write, so a reload finds them.
#pragma once

namespace ember {

class SaveSync {
public:
    static void Committed();
};

} // namespace ember
