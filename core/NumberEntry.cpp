#include "NumberEntry.h"

namespace {

void ClearEntry(TConsoleState& state)
{
    state.FEntryActive = false;
    state.FEntryValue = 0;
    state.FEntryTicks = 0;
}

} // namespace

std::optional<TDisplayUpdate> KeyDigit(char ch, TConsoleState& state)
{
    // Compared as bytes, not through the locale: a byte with the high bit set
    // is never a digit, whatever the character set.
    if (ch < '0' || ch > '9')
        return std::nullopt;
    const auto digit = static_cast<std::uint8_t>(ch - '0');

    if (!state.FEntryActive) {
        state.FEntryActive = true;
        state.FEntryValue = digit;
        state.FEntryTicks = EntryTimeoutTicks;
        return std::nullopt;
    }

    const auto number = static_cast<TCameraNumber>(state.FEntryValue * 10 + digit);
    ClearEntry(state);
    return SelectPtzCamera(number, state);
}

std::optional<TDisplayUpdate> TickEntry(TConsoleState& state)
{
    if (state.FEntryTicks == 0)
        return std::nullopt;
    if (--state.FEntryTicks > 0)
        return std::nullopt;

    const TCameraNumber number = state.FEntryValue;
    ClearEntry(state);
    return SelectPtzCamera(number, state);
}
