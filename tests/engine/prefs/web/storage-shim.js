// An in-memory localStorage for running the browser back end under node.
globalThis.shimData = {};
globalThis.localStorage = {
  getItem: function (k) { return Object.prototype.hasOwnProperty.call(globalThis.shimData, k) ? globalThis.shimData[k] : null; },
  setItem: function (k, v) { globalThis.shimData[k] = String(v); },
  removeItem: function (k) { delete globalThis.shimData[k]; }
};
