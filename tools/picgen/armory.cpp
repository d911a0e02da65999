// Buildings and units of the three great houses, one portrait each.
#include "pictures.h"

namespace picgen {

// FIXME: no buildings or units are drawn yet.
void addArmoryJobs(std::vector<Job>&) {}

} // namespace picgen
