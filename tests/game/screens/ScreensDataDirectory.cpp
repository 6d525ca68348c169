#include "tests/game/ui/GameUiStage.h"

#include "tests/support/GameStage.h"

namespace gameuitest {

// The screens' stage and the whole game share the program's one data directory.
std::filesystem::path dataDirectory() { return testsupport::GameStage::programDataDirectory(); }

}  // namespace gameuitest
