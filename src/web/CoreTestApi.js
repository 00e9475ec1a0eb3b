// Appended to the test build's module after CoreApi.js: the exports of
// WebTestBinding.cpp as plain JavaScript calls.

// The formula at x as one sample: {kind, value, caption, text}.
Module['evaluate'] = (formula, x) => {
  const result = outcome(withCStrings([formula], (f) => _graph2d_evaluate(f, x)));
  result.value = _graph2d_value();
  return result;
};

// The points the last Draw sampled: [[x, y], ...].
Module['samples'] = () => {
  const count = _graph2d_sample_count();
  const values = new Float64Array(HEAPU8.buffer, _graph2d_samples(), count * 2);
  return Array.from({ length: count }, (_, i) => [values[2 * i], values[2 * i + 1]]);
};
