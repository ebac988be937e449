package org.lanesplit.ads;

import com.zelkit.Interface.NativeCallback;

// The game's side of the ad service's callback interface: every result goes to the native
// bridge, which hands it to the game's main thread.
public final class NativeCallbackProxy implements NativeCallback {
    private final long handle;

    public NativeCallbackProxy(long handle) {
        this.handle = handle;
    }

    @Override
    public void onResult(int state) {
        nativeOnResult(handle, state);
    }

    private static native void nativeOnResult(long handle, int state);
}
