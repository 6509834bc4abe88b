// Answers a failed frame's error name the first time it runs in the
// frame's error document once that is parsed, and null anywhere else; a
// document still being parsed asks for its own check when it is ready.
// The engine's error document names the error as "ERR_..." but gives no
// number.
({errorAddress, mark}) => {
  if (location.href !== errorAddress || window[mark] ||
      document.readyState === 'loading' || !document.documentElement)
    return null;
  window[mark] = true;
  const shown = document.querySelector('.error-code');
  const found = /ERR_[A-Z0-9_]+/.exec(
      (shown ? shown.textContent : '') + ' ' +
      document.documentElement.innerHTML);
  return found ? found[0] : 'ERR_FAILED';
}
