// Engines before 6.8 give the browser process no way into a sub-frame, so
// a failed frame reports itself, in console messages that start with
// |secret|, which only the runtime's own world holds. The program plays
// one of three |role|s:
//
// 'top', as each document of the main frame starts: keeps, for each token
// a failed frame posts, the frame that posted it first and reports which
// frame that is (each frame keeps its number for as long as this document
// lasts); a page sees the tokens but can post one first only by guessing
// it.
//
// 'frame', in each document of every sub-frame once it is parsed: a failed
// frame not yet marked posts a token to the top frame, reports what failed
// with a key only the runtime learns, and waits for its page, which
// |showDocument| writes. The engine's error document carries the error's
// name and the address (written for people; parsed again, it is the
// address as the engine spells it) in its data.
//
// 'show', in the main frame: hands the frame that posted |token| its page,
// |html|, under |key|.
({role, secret, errorAddress, mark, token, key, html, showDocument}) => {
  if (role === 'show') {
    if (window.__raveluneShowFrame)
      window.__raveluneShowFrame(token, key, html);
    return;
  }
  const randomName = () => Array.from(
      crypto.getRandomValues(new Uint32Array(4)),
      n => n.toString(16).padStart(8, '0')).join('');
  const report = fields => console.log(secret + ' ' + JSON.stringify(fields));

  if (role === 'top') {
    const documentName = randomName();
    const sources = new Map();
    const frames = [];
    window.addEventListener('message', event => {
      const posted = event.data && event.data.raveluneFailedFrame;
      if (typeof posted !== 'string' || !event.source || sources.has(posted))
        return;
      sources.set(posted, event.source);
      let number = frames.indexOf(event.source);
      if (number < 0)
        number = frames.push(event.source) - 1;
      report({token: posted, frame: documentName + ':' + number});
    }, true);
    window.__raveluneShowFrame = (shownToken, shownKey, shownHtml) => {
      const source = sources.get(shownToken);
      if (source) {
        source.postMessage(
            {raveluneShow: shownToken, key: shownKey, html: shownHtml}, '*');
      }
    };
    return;
  }

  if (window === top || location.href !== errorAddress || window[mark])
    return;
  window[mark] = true;
  const found = Array.from(document.scripts, script =>
      /const pageData = (\{.*\});loadTimeData\.data = pageData;/s.exec(
          script.textContent)).find(Boolean);
  if (!found)
    return;
  const data = JSON.parse(found[1]);
  const ownToken = randomName();
  const ownKey = randomName();
  window.addEventListener('message', event => {
    const shown = event.data;
    if (!shown || shown.raveluneShow !== ownToken || shown.key !== ownKey ||
        typeof shown.html !== 'string')
      return;
    showDocument({errorAddress, mark, html: shown.html});
  }, true);
  top.postMessage({raveluneFailedFrame: ownToken}, '*');
  report({token: ownToken, key: ownKey, error: data.errorCode,
          url: new URL(data.summary.failedUrl).href});
}
