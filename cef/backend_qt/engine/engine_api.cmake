# The engine API difference that picks a unit rather than a branch, decided
# from the WebEngine headers' version as engine_api.h decides the others
# (read it for the rule): the engine's frames (QWebEngineFrame) exist from
# Qt WebEngine 6.8 on, and reach a sub-frame from the browser process; the
# 6.4 unit finds a failed one through scripts in the runtime's own world. The 6.4
# units, and this choice, can go once no engine before 6.8 is supported.
if(Qt6WebEngineCore_VERSION VERSION_LESS 6.8)
  set(RAVELUNE_ENGINE_SUB_FRAME_UNITS page/failed_frames_qt64.cc)
else()
  set(RAVELUNE_ENGINE_SUB_FRAME_UNITS page/failed_frames_qt68.cc)
endif()
