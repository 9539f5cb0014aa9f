#pragma once

// A panel reads as a panel: a pane holding the controls placed on it.

#include "ControlReader.h"
#include "TPanel.h"

class TPanelReader final : public TControlReader {
public:
    explicit TPanelReader(TPanel* panel)
        : TControlReader(panel, QAccessible::Pane)
    {
    }
};
