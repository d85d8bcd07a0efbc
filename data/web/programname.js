// The program's own name as its argv[0], which the error box's title is made
// of (emscripten's own is "./this.program").
Module["thisProgram"] = "applefall";
