#include "tests/game/ui/GameUiStage.h"

#include "tests/support/DataDirectoryEnvironment.h"

namespace gameuitest {
namespace {

using testsupport::DataDirectoryEnvironment;

// The stage names the directory on its command line.
DataDirectoryEnvironment* const gEnvironment =
    DataDirectoryEnvironment::add("brivel-game-screens", DataDirectoryEnvironment::Variable::kLeave);

}  // namespace

std::filesystem::path dataDirectory() { return gEnvironment->directory(); }

}  // namespace gameuitest
