// A library of a plug-in's own, which the plug-in brings beside itself in its folder and finds
// through its run path ($ORIGIN), as a plug-in made of several libraries is packaged.

extern "C" __attribute__((visibility("default"))) const char* mixdeskTestPluginHelperDescription()
{
    return "Found beside";
}
