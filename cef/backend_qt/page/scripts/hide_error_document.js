// Runs as each document of every frame starts: the engine's error
// document, shown only so that a failed frame can be told from an empty
// one, is never seen. The client's page takes its place (the mark then
// says so), or the frame stays blank as the engine would leave it without
// error documents.
({errorAddress, mark}) => {
  if (location.href !== errorAddress || window[mark])
    return;
  const sheet = new CSSStyleSheet();
  sheet.replaceSync('html { visibility: hidden !important; }');
  document.adoptedStyleSheets = [sheet];
}
