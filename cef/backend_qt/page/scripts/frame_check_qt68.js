// Runs in each new document of every sub-frame: a failed frame not yet
// reported writes |checkRequest| to ask for a check. The message only
// asks; the check reads each frame through the engine, so a page that
// wrote the same message would gain nothing.
({errorAddress, mark, checkRequest}) => {
  if (window !== top && location.href === errorAddress && !window[mark])
    console.log(checkRequest);
}
