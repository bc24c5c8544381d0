// An in-memory localStorage for running the browser back end under node; tests may replace or break it.
globalThis.shimData = {};
globalThis.shimStorage = {
  getItem: function (k) { return Object.prototype.hasOwnProperty.call(globalThis.shimData, k) ? globalThis.shimData[k] : null; },
  setItem: function (k, v) { globalThis.shimData[k] = String(v); },
  removeItem: function (k) { delete globalThis.shimData[k]; }
};
globalThis.localStorage = globalThis.shimStorage;
