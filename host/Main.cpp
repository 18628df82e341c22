// quillon-host: the reference host on the command line.
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "host/Commands.h"
#include "platform/Process.h"

namespace {

int Usage() {
    std::fputs(
        "usage: quillon-host COMMAND ...\n"
        "  info [PLUGIN]                    the plugin's info record and its 73 parameter names\n"
        "  play IN.mid [options]            play a MIDI file through the plugin\n"
        "      --state FILE                 load this state chunk first\n"
        "      --map CC=PARAM               automate parameter PARAM from controller CC (or at=PARAM\n"
        "                                   for channel pressure); repeatable\n"
        "      --bend-range N               the file's pitch-bend range in semitones (default 2)\n"
        "      --print                      print every MIDI word the plugin sends\n"
        "      --out OUT.mid                write what the plugin sends, one track per port\n"
        "      --render OUT.wav             render what the plugin sends through FluidSynth\n"
        "      --soundfont FILE             the General MIDI soundfont for --render\n"
        "  state show FILE                  print a state chunk as text\n"
        "  state make SETUP FILE            make a state chunk from a setup file\n"
        "  state save FILE                  write the state of a new instance\n"
        "  state import DEVICE.csv FILE     make a state chunk from a midi.guide device file\n"
        "  every command takes --plugin PATH (default: the built plugin) and --data DIR (the\n"
        "  folder holding Quillon/Data; default: the plugin's folder)\n",
        stderr);
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    quillon::platform::UseBinaryStandardStreams();
    std::vector<std::string> args = quillon::platform::CommandLineArgs(argc, argv);
    if (args.empty()) return Usage();
    const std::string command = args.front();
    args.erase(args.begin());
    try {
        if (command == "info") return quillon::host::RunInfo(args);
        if (command == "play") return quillon::host::RunPlay(args);
        if (command == "state") return quillon::host::RunState(args);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "quillon-host: %s\n", e.what());
        return 1;
    }
    return Usage();
}
