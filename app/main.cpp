#include "app/sdl/ApplicationMain.h"
#include "app/sdl/BootApplication.h"

namespace {

// The one application object, made before main runs; the game's own will take its place.
app::BootApplication g_application;

}  // namespace

int main(int argc, char** argv) { return app::applicationMain(argc, argv); }
