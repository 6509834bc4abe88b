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
// frame's callback runs after the first frame was painted.
function benchReady() {
  requestAnimationFrame(() => requestAnimationFrame(() => {
    if (!document.title.startsWith(FAILED_TITLE))
      document.title = READY_TITLE;
  }));
}
