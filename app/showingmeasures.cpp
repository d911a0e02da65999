#include "showingmeasures.h"

#include "app/model/controlkit.h"
#include "app/resources/assets.h"
#include "app/system/measures.h"

#include <span>

namespace vs::measures {

Registry::Hooks showingHooks() {
    Registry::Hooks hooks;
    if (isOn(Measure::BackingStoreAhead))
        hooks.shown = [](Screen &s) { readyBackingStore(s.window()); };
    // The screens below take no input until the modal one goes, and nothing on them changes: their
    // pictures need no pixels in memory meanwhile.
    if (isOn(Measure::PicturesReleasedBelow))
        hooks.waiting = [](Screen &, std::span<Screen *const> below) {
            for (Screen *other : below)
                other->kit().releasePictures(other->window());
            assets::releaseSparePictures();
        };
    // While the window system maps the window and the event loop comes round to paint it.
    if (isOn(Measure::PicturesDecodedAhead))
        hooks.mapping = [](Screen &s) { s.kit().decodeAhead(s.window()); };
    // What the closed screen used is handed back once the window and its pictures are gone.
    hooks.windowGone = [] {
        assets::releaseSparePictures();
        releaseFreeMemory();
    };
    return hooks;
}

} // namespace vs::measures
