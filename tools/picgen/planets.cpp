// The four worlds seen from space, the water world's terrain view and the scenes.
#include "pictures.h"

namespace picgen {

// FIXME: no worlds are drawn yet.
void addPlanetJobs(std::vector<Job>&) {}

} // namespace picgen
