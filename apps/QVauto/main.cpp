// QVauto: the closed-room auto player, started by Qv13 with the closed-room command line.
#include "autoplayer/ui/form_auto.h"

int main(int argc, char* argv[]) {
    return quorvel::autoplayer::RunAutoPlayer(argc, argv);
}
