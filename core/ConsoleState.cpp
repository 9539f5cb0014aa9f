/*
 * Stores camera numbers in a console block and returns the display text that a change calls for.
 * TouchCamera sets the current camera, which RouteCurrentCamera later copies to an output, so the
 * touch must come first. SelectPtzCamera leaves the current camera alone.
 */
#include "ConsoleState.h"

TConsoleState TheConsole;

namespace {

// The register of an output, as a member of the block.
TCameraNumber TConsoleState::*OutputRegister(TOutput output)
{
    switch (output) {
    case otPlasma:
        return &TConsoleState::FPlasmaCamera;
    case otAcquisition:
        return &TConsoleState::FAcquisitionCamera;
    case otVideoWall:
        return &TConsoleState::FVideoWallCamera;
    case otAux:
        // Leaving the switch makes Aux the fallback for a value outside the enum too.
        break;
    }
    return &TConsoleState::FAuxCamera;
}

} // namespace

const char* OutputCaption(TOutput output)
{
    switch (output) {
    case otPlasma:
        return "Monitor plasma";
    case otAcquisition:
        return "Acquisizione";
    case otVideoWall:
        return "VideoWall";
    case otAux:
        break;
    }
    return "Aux";
}

std::optional<TDisplay> OutputDisplay(TOutput output)
{
    switch (output) {
    case otPlasma:
        return dsPlasma;
    case otAcquisition:
        return dsAcquisition;
    case otVideoWall:
        return dsVideoWall;
    case otAux:
        break;
    }
    return std::nullopt;
}

TCameraNumber OutputCamera(TOutput output, const TConsoleState& state)
{
    return state.*OutputRegister(output);
}

std::string CameraText(TCameraNumber camera)
{
    // The byte is promoted to int, so 7 gives the digit "7", not the character with code 7.
    return std::to_string(camera);
}

void TouchCamera(TCameraNumber camera, TConsoleState& state)
{
    state.FCurrentCamera = camera;
}

std::optional<TDisplayUpdate> RouteCurrentCamera(TOutput output, TConsoleState& state)
{
    state.*OutputRegister(output) = state.FCurrentCamera;
    const auto display = OutputDisplay(output);
    // The register is already written: with current camera 12, otAux holds 12 yet returns nothing,
    // while otPlasma returns dsPlasma with "12".
    if (!display)
        return std::nullopt;
    return TDisplayUpdate { *display, CameraText(state.FCurrentCamera) };
}

TDisplayUpdate SelectPtzCamera(TCameraNumber camera, TConsoleState& state)
{
    state.FPtzCamera = camera;
    return { dsPtz, CameraText(camera) };
}
