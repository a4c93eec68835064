// Included before the programs built for Node.js (zorvik-cli.js and the tests):
// they read the environment the process was started with, as a native program
// does, rather than emscripten's own empty one.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  Object.assign(ENV, process.env);
});
