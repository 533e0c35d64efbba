/*
 * Passes the command line and the game's entry to the platform, whose result becomes the exit
 * code.
 */
#include "game/GameSetup.h"
#include "platform/app/Application.h"

int main(int argc, char** argv) {
    return platform::RunApplication(argc, argv, game::MakeGameEntry());
}
