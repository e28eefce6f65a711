// Each pixel is the mean of its SAMPLES samples, as a multisample resolve
// blit gives. (The version line and SAMPLES come from SampleResolve.)
precision highp float;
uniform highp sampler2DMS uFrame;
out vec4 fragColor;

void main() {
    ivec2 pixel = ivec2(gl_FragCoord.xy);
    vec4 sum = vec4(0.0);
    for (int i = 0; i < SAMPLES; ++i) sum += texelFetch(uFrame, pixel, i);
    fragColor = sum / float(SAMPLES);
}
