// The container arrangement command: its window edits the arrangement live inside the
// arrangement's own Edit, which puts it back on Cancel with every container in its slot.
#pragma once

#include <functional>

namespace navo {

class TNavo2DContainerArrangement;
class TNavoEdit;

// Runs RunDialog on the model's container arrangement under one undo step kept on OK;
// Cancel leaves the model as it was and takes none. On OK the load cases holding
// containers get their bay weights again and the model is marked changed. True on OK.
bool ContainerArrangement_Edit(TNavoEdit& Edit, const std::function<bool(TNavo2DContainerArrangement&)>& RunDialog);

}  // namespace navo
