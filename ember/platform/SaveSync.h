// SaveSync: makes a committed save durable. On the desktop the store's own commit already is; in the browser the
// files live in memory and are copied to the page's IndexedDB after every commit, so a reload finds them.
#pragma once

namespace ember {

class SaveSync {
public:
    static void Committed();
};

} // namespace ember
