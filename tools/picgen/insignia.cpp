// House insignia, small house icons and the sub-house emblems.
#include "pictures.h"

namespace picgen {

// FIXME: no insignia are drawn yet.
void addInsigniaJobs(std::vector<Job>&) {}

} // namespace picgen
