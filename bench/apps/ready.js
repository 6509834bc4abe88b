// Tells the bench through the caption how the app went: the ready title
// once it has rendered, or what failed, so that a broken page ends its run
// at once instead of at the bench's time-out.
'use strict';

const READY_TITLE = 'Ravelune bench app ready';
const FAILED_TITLE = 'Ravelune bench app failed: ';

function benchFailed(what) {
  document.title = FAILED_TITLE + what;
}

// A ResizeObserver whose callback resized what it observes is told again
// next frame; the engine reports that as an error, though nothing failed.
addEventListener('error', event => {
  if (!String(event.message).startsWith('ResizeObserver loop'))
    benchFailed(event.message);
});
addEventListener('unhandledrejection',
                 event => benchFailed(String(event.reason)));

// Ready once a frame showing the app has been drawn: the second animation
// frame's callback runs after the first frame was painted. The page's own
// part of that time, from the start of its navigation, goes to the bench's
// server first, so that the browser's start can be told from the app's
// work in every browser alike.
function benchReady() {
  requestAnimationFrame(() => requestAnimationFrame(() => {
    if (document.title.startsWith(FAILED_TITLE))
      return;
    const run = new URLSearchParams(location.search).get('run');
    if (run) {
      navigator.sendBeacon('/page-time?run=' + run + '&ms=' +
                           performance.now().toFixed(1));
    }
    document.title = READY_TITLE;
  }));
}
