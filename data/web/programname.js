// The program's own file, as argv[0] and in the file system, where Qt finds
// the program's name for the error box's title (emscripten's own argv[0],
// "./this.program", names no file).
Module["thisProgram"] = "/applefall";
Module["preRun"] = (Module["preRun"] || []).concat(function () {
    FS.writeFile("/applefall", "");
});
