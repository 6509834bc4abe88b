"""The one-line error page the shell shows in place of a failed load."""


def sentence(url, error, code):
    """The page's text for a load of |url| that failed with the engine's
    |error| name and |code|."""
    return "Failed to load URL %s with error %s (%d)." % (url, error, code)


def file_not_found(url):
    return sentence(url, "ERR_FILE_NOT_FOUND", -6)


def connection_refused(url):
    return sentence(url, "ERR_CONNECTION_REFUSED", -102)
