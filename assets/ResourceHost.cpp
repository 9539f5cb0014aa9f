// console_assets holds nothing but the embedded pictures: Qt compiles them
// into an object library that reaches every target linking console_assets.
// CMake wants a static library to have a source file of its own; this is it.
