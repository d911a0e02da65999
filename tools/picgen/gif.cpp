// GIF89a writer: the generator's own, since Qt reads GIF but cannot write it.
#include "common.h"

namespace picgen {

// FIXME: not written yet.
bool saveGif(const QImage&, const QString&) { return false; }

} // namespace picgen
