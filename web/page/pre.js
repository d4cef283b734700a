// Helpers the game's own JavaScript (EM_JS in web/src/) shares, inside the module.

// A copy of a JavaScript string in the game's memory, for the game to free.
function centurionNewString(text) {
  const size = lengthBytesUTF8(text) + 1;
  const pointer = _malloc(size);
  stringToUTF8(text, pointer, size);
  return pointer;
}
