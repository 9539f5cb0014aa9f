#pragma once

// Whether the platform maximises a window when asked. An X server may run
// without a window manager (a kiosk session started by xinit runs just the
// one program), and then nothing acts on a request to maximise; every other
// platform Qt draws on here (Wayland, offscreen) maximises by itself.
bool PlatformMaximisesWindows();

// Whether a window manager runs on the X server Qt draws on; false outside
// X11.
bool XWindowManagerRuns();
